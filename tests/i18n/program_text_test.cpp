/*
 * Checks which languages show the program's Japanese texts and which get English, and that the two
 * forms are complete. The texts are gathered from the same tables the dialogs, the file list and
 * the batch use, so a new entry there without a translation fails here. SetProgramLanguage changes
 * state that outlives a test, and the fixture puts it back afterwards. The later tests cover lines
 * that carry a path, system error reasons and the joining of a failure's parts.
 */
#include "engine/batch/batch.h"
#include "i18n/failure_text.h"
#include "i18n/program_text.h"
#include "res/dialog_templates.h"
#include "res/main_dlg_tooltips.h"
#include "ui/file_list/file_list_columns.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

// Kana, kanji and full-width forms.
bool HasJapanese(std::string_view text)
{
    // The view need not end in a zero byte, so its size is passed along. Bytes that are not UTF-8
    // decode to U+FFFD, which lies outside the ranges below and does not count as Japanese.
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return std::ranges::any_of(decoded, [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef);
    });
}

// Every Japanese text the dialogs and the batch show from their tables.
std::vector<std::string_view> OwnJapaneseTexts()
{
    // The result holds views, not copies, so the tables must outlive it.
    std::vector<std::string_view> texts {kInvalidOutputFolderMessage, kOutputNameTakenMessage, kBatchDoneStatus,
                                         kBatchStoppedStatus};
    for (const int id : {kMainDialogId, kResultDialogId}) {
        // Dereferenced unchecked: both ids must have a template.
        const DialogTemplate& dialog = *FindDialogTemplate(id);
        texts.push_back(dialog.caption);
        for (const ControlTemplate& control : dialog.controls)
            texts.push_back(control.text);
    }
    for (const FileListColumn& column : kFileListColumns)
        texts.push_back(column.title);
    for (const ControlTooltip& tooltip : kMainDlgTooltips)
        texts.push_back(tooltip.text);
    // Empty texts and those without Japanese go, since they need no English form and would fail
    // the check that a translation is not empty.
    std::erase_if(texts, [](std::string_view text) { return !HasJapanese(text); });
    return texts;
}

class ProgramTextTest : public ::testing::Test {
protected:
    // The C locale shows the program's own texts. Tests that check something before choosing a
    // language, as FailedRowLineKeepsThePathBytes does, rely on starting from there.
    void TearDown() override { SetProgramLanguage(QLocale::c()); }
};

struct LanguageCase {
    const char* locale;
    bool ownTexts;
};

class LanguageRuleTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageRuleTest, JapaneseAndCKeepTheOwnTextsEveryOtherLanguageGetsEnglish)
{
    // The rule is asked about a locale directly and the program's language stays unset, so this
    // suite needs no TearDown.
    EXPECT_EQ(ShowsOwnTexts(QLocale(QString::fromLatin1(GetParam().locale))), GetParam().ownTexts);
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageRuleTest,
                         ::testing::Values(LanguageCase {"ja_JP", true}, LanguageCase {"ja", true},
                                           LanguageCase {"C", true}, LanguageCase {"POSIX", true},
                                           LanguageCase {"C.UTF-8", true}, LanguageCase {"en_US", false},
                                           LanguageCase {"en_GB", false}, LanguageCase {"de_DE", false},
                                           LanguageCase {"zh_CN", false}, LanguageCase {"pt_BR", false}));

TEST_F(ProgramTextTest, EveryOwnTextHasAnEnglishFormAndStaysItselfInJapanese)
{
    const std::vector<std::string_view> texts = OwnJapaneseTexts();
    // The loops below would pass on an empty list; this catches tables that were not gathered.
    ASSERT_GT(texts.size(), 20u);
    SetProgramLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const std::string_view text : texts) {
        const std::string english = ProgramText(text);
        EXPECT_FALSE(english.empty()) << text;
        EXPECT_FALSE(HasJapanese(english)) << text << " -> " << english;
    }
    SetProgramLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
    for (const std::string_view text : texts)
        EXPECT_EQ(ProgramText(text), text);
}

TEST_F(ProgramTextTest, FailedRowLineKeepsThePathBytes)
{
    // A name that is not valid UTF-8 must reach the reader byte for byte.
    const std::string path = "/in/\xff\xfe take.wav";
    const std::string line = path + std::string(kFailedRowPhrase);
    // No language has been set yet, so the own phrase stays.
    EXPECT_EQ(ProgramPathLine(line, kFailedRowPhrase), line);
    SetProgramLanguage(QLocale(QLocale::German, QLocale::Germany));
    // Only the phrase at the end is replaced. Passing the whole line through QString would turn
    // \xff and \xfe into replacement characters and lose the name.
    EXPECT_EQ(ProgramPathLine(line, kFailedRowPhrase), path + " could not be converted");
    EXPECT_EQ(ProgramPathLine(path, kFailedRowPhrase), path);
}

TEST_F(ProgramTextTest, TextsNotOfTheProgramStayAsTheyAre)
{
    SetProgramLanguage(QLocale(QLocale::French, QLocale::France));
    // A text must match as a whole: "/in/完了" contains a known text but is a path and stays, while
    // "完了" alone becomes "Done" below.
    for (const std::string_view text : {"", "take1.wav -> take1.ogg", "/in/完了", "0.40 (128 Kpbs)", "Tarnwick"})
        EXPECT_EQ(ProgramText(text), text);
    EXPECT_EQ(ProgramText("完了"), "Done");
}

// Under English every reason is the C library's own words; under Japanese
// those of opening, reading and writing files are the program's.
TEST_F(ProgramTextTest, SystemReasonsSpeakTheChosenLanguage)
{
    SetProgramLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    for (int error = 1; error < 134; ++error) {
        // Copied first: the library's text for an unknown error lasts only
        // until its next call.
        const std::string library = std::strerror(error);
        EXPECT_EQ(SystemErrorText(error), library) << error;
    }
    SetProgramLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
    for (const int error : {ENOENT, EACCES, ENOSPC, EDQUOT, EROFS, EIO, ENOTDIR, EISDIR, ENAMETOOLONG, ELOOP})
        EXPECT_TRUE(HasJapanese(SystemErrorText(error))) << error;
    const std::string notASocket = std::strerror(ENOTSOCK);
    // This error is none of the file errors above, so even under Japanese the library's words are
    // kept.
    EXPECT_EQ(SystemErrorText(ENOTSOCK), notASocket);
}

TEST_F(ProgramTextTest, FailureTextJoinsWhatThereIs)
{
    SetProgramLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    // The arguments are the summary, the error number, a detail pattern and the values for it. The
    // summary is translated and joined to the reason by a colon.
    EXPECT_EQ(FailureText("出力ファイルの書き込みに失敗しました", ENOSPC),
              "Writing the output file failed: No space left on device");
    // Error number 0 means no system reason, so the detail follows the summary, with %1 filled in
    // after translation.
    EXPECT_EQ(FailureText("16bitのデータしか対応していません", 0, "%1ビットのデータです", {"24"}),
              "Only 16-bit data is supported: The samples have 24 bits");
    // With no summary the colon goes too.
    EXPECT_EQ(FailureText("", EACCES), "Permission denied");
    EXPECT_EQ(FailureText("", 0, "データが途中で終わっています (%1、ヘッダーでは %2)", {"0:01.0", "0:10.0"}),
              "The data ends early (at 0:01.0 of the 0:10.0 its header gives)");
    EXPECT_EQ(FailureText("", 0), "");
}

} // namespace

} // namespace tarnwick
