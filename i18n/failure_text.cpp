/*
 * Builds the message shown for a failure from up to three parts. The Japanese sentences in the
 * errno table are also the keys by which ProgramText finds their English forms, so changing one
 * here without the catalogue leaves it untranslated.
 */
#include "i18n/failure_text.h"

#include "i18n/text_catalogue.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace tarnwick {

namespace {

// The English forms, in tarnwick_en.ts, are the C library's own.
constexpr std::pair<int, const char*> kOwnErrorTexts[] {
    {EPERM, "許可されていない操作です"},
    {ENOENT, "そのようなファイルやディレクトリはありません"},
    {EIO, "入力/出力エラーです"},
    {ENXIO, "そのようなデバイスやアドレスはありません"},
    {EAGAIN, "リソースが一時的に利用できません"},
    {ENOMEM, "メモリを確保できません"},
    {EACCES, "許可がありません"},
    {EBUSY, "デバイスもしくはリソースがビジー状態です"},
    {EEXIST, "ファイルが存在します"},
    {EXDEV, "ファイルシステムをまたいだリンクです"},
    {ENODEV, "そのようなデバイスはありません"},
    {ENOTDIR, "ディレクトリではありません"},
    {EISDIR, "ディレクトリです"},
    {EINVAL, "無効な引数です"},
    {ENFILE, "システム全体で開いているファイルが多すぎます"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ETXTBSY, "テキストファイルがビジー状態です"},
    {EFBIG, "ファイルが大きすぎます"},
    {ENOSPC, "デバイスに空き領域がありません"},
    {EROFS, "読み込み専用ファイルシステムです"},
    {EPIPE, "パイプが切断されました"},
    {ENAMETOOLONG, "ファイル名が長すぎます"},
    {ENOTEMPTY, "ディレクトリが空ではありません"},
    {ELOOP, "シンボリックリンクの階層が多すぎます"},
// Windows' C library knows no stale handle nor disk quota.
#ifdef ESTALE
    {ESTALE, "古いファイルハンドルです"},
    {EDQUOT, "ディスク使用量制限を超過しました"},
#endif
};

// Puts the separator only between two parts that have text: "" and "a" give "a", then "b" gives
// "a: b".
void Join(std::string& text, const std::string& part)
{
    if (part.empty())
        return;
    if (!text.empty())
        text += ": ";
    text += part;
}

} // namespace

std::string SystemErrorText(int error)
{
    for (const auto& [known, own] : kOwnErrorTexts) {
        if (known == error)
            return ProgramText(own);
    }
    // This wording does not pass through the catalogue, so SetTextLanguage has no effect on it.
    return std::strerror(error);
}

std::string FailureText(std::string_view text, int systemError, std::string_view faultText,
                        const std::vector<std::string>& faultArguments)
{
    // Translated without arguments, so a "%1" in text stays as it is; faultArguments fill
    // faultText alone.
    std::string joined = ProgramText(text);
    if (systemError != 0)
        Join(joined, SystemErrorText(systemError));
    if (!faultText.empty())
        Join(joined, ProgramText(faultText, faultArguments));
    return joined;
}

} // namespace tarnwick
