/*
 * Turns the command line into one Command holding the kind of run, the batch settings and the
 * paths, and builds the help text. ParseCommandLine fills in defaults, then lets getopt_long walk
 * argv and overwrite them option by option. Values that need checking go through small parsers
 * that return nothing on bad input, which ends the walk with a UsageError command carrying the
 * message. The error helpers read getopt's globals, so they must run straight after the call that
 * failed. Nothing is printed here; the text goes back to the caller.
 */
#include "cli/command_line.h"

#include "engine/batch/usable_cpus.h"
#include "engine/vorbis/quality.h"
#include "i18n/text_catalogue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <getopt.h>

namespace tarnwick {

namespace {

// The quality the slider's ends stand for.
constexpr double kQualityMin = ExactQualityOfSliderPosition(kQualitySliderMin);
constexpr double kQualityMax = ExactQualityOfSliderPosition(kQualitySliderMax);
constexpr long kJobsMax = 1024;

// The help, with the quality's range (%1 to %2) and default (%3).
constexpr const char* kUsageText =
    "使い方: tarnwick-cli [オプション]... パス...\n"
    "16bit PCMのWAVファイルをOgg Vorbisファイルに変換します。パスはWAVファイルか\n"
    "フォルダで、フォルダならその中の(サブフォルダも含む)WAVファイルを変換します。\n"
    "パスに - を指定すると、標準入力から1行に1つずつ読んだパスを使います。\n"
    "\n"
    "  -q, --quality Q       Vorbisの品質、%1から%2まで(既定値 %3)\n"
    "  -a, --append TEXT     出力ファイル名に追加する文字\n"
    "  -o, --output-dir DIR  出力先のフォルダ、なければ作る\n"
    "                        (既定値: 入力ファイルと同じフォルダ)\n"
    "      --no-subfolders   フォルダのサブフォルダを検索しない\n"
    "      --tags            入力ファイルのタグ(LIST/INFO、ID3v2)とループ位置\n"
    "                        (smpl)を出力ファイルのコメントに保つ\n"
    "      --tree            -o と共に: 指定したフォルダのフォルダ構成を出力先に\n"
    "                        作る(出力先/フォルダ名/サブフォルダ/名前.ogg)\n"
    "      --skip-existing   出力ファイルが既にあるファイルは変換しない\n"
    "                        (中断した変換を続ける)\n"
    "      --shard K/N       見つかったファイルをN個に分けたK番目(0からN-1)だけを\n"
    "                        変換する(K=0..N-1のN回の実行ですべてを1回ずつ)\n"
    "  -j, --jobs N          同時に変換するファイル数\n"
    "                        (既定値: このプロセスが使えるCPUの数)\n"
    "  -l, --list            見つかったファイルをタブ区切りで表示し(ファイル名、\n"
    "                        サンプリングレート、ビット数、チャンネル数、サイズ、\n"
    "                        フォルダ)、変換はしない\n"
    "  -0, --null            標準入力から読むパスをNULバイト区切りにする\n"
    "                        (find -print0 の出力と同じ)。標準出力に表示する\n"
    "                        出力ファイルと一覧の行もNULバイトで終わる\n"
    "  -Q, --quiet           変換中は失敗とファイルの警告以外を表示しない\n"
    "  -h, --help            このヘルプを表示する\n"
    "      --version         バージョンを表示する\n"
    "  --                    これ以降の引数をすべてパスとして扱う\n"
    "\n"
    "書き出した出力ファイルは標準出力に1行ずつ表示します。変換できなかったファイルと\n"
    "読めないパスは、標準エラー出力にそれぞれ1行で表示します:\n"
    "「tarnwick-cli: パス: メッセージ: 理由」。変換はできても知らせることがある\n"
    "ファイル(データが途中で終わっているなど)は「tarnwick-cli: パス: 警告: 内容」\n"
    "です。標準エラー出力が端末なら、進行状況の行もそこに表示します。表示は日本語の\n"
    "ロケールでは日本語、それ以外では英語です。\n"
    "終了ステータス: 0 すべて変換した、1 変換できなかったファイルか読めないパスが\n"
    "あった、または標準出力に書き込めなかった、2 使い方の誤りか出力先のフォルダが\n"
    "無効、3 WAVファイルが見つからない、128+N シグナルNで終了(Ctrl-Cは130)。\n";

// Starts above every character code, so an option without a short letter can't collide with one in
// the shared switch.
enum LongOnly { kNoSubfolders = 256, kTags, kTree, kSkipExisting, kShard, kVersion };

// A null flag makes getopt_long return the last column, so a long option with a short letter lands
// in the same case as that letter. The all-zero entry ends the table and must stay last.
const option kLongOptions[] = {
    {"quality", required_argument, nullptr, 'q'},
    {"append", required_argument, nullptr, 'a'},
    {"output-dir", required_argument, nullptr, 'o'},
    {"no-subfolders", no_argument, nullptr, kNoSubfolders},
    {"tags", no_argument, nullptr, kTags},
    {"tree", no_argument, nullptr, kTree},
    {"skip-existing", no_argument, nullptr, kSkipExisting},
    {"shard", required_argument, nullptr, kShard},
    {"jobs", required_argument, nullptr, 'j'},
    {"list", no_argument, nullptr, 'l'},
    {"null", no_argument, nullptr, '0'},
    {"quiet", no_argument, nullptr, 'Q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

std::string Decimal(double value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Takes the whole text or nothing: "5x", an empty text and an out-of-range exponent are refused.
// The finite test matters for "nan", which would pass both range comparisons because they are
// false for it.
std::optional<double> ParseQuality(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value))
        return std::nullopt;
    // Compared in double precision, where "-0.1" and "1.0" parse to the
    // very bounds.
    if (value < kQualityMin || value > kQualityMax)
        return std::nullopt;
    return value;
}

// Base 10 only, so "08" is 8 while "0x10" stops at the x and is refused. The range is checked on
// the long before narrowing; where long has 64 bits, 4294967297 is refused instead of wrapping to
// 1.
std::optional<unsigned> ParseJobs(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < 1 || value > kJobsMax)
        return std::nullopt;
    return static_cast<unsigned>(value);
}

Command UsageError(std::string error)
{
    Command command;
    command.kind = CommandKind::UsageError;
    command.error = std::move(error);
    return command;
}

std::string UnknownOptionError(char** argv)
{
    // For an unknown short option optopt holds its letter, which picks x out of a cluster such as
    // "-lx". For an unknown long name it is 0, and the word just passed is quoted instead.
    const std::string option = optopt != 0 ? std::string("-") + static_cast<char>(optopt) : argv[optind - 1];
    return ProgramText("不明なオプション '%1'", {option});
}

std::string MissingValueError(char** argv)
{
    // A value can only be missing when the option is the last argument, so the word before optind
    // is the one to quote.
    return ProgramText("オプション '%1' には値が必要です", {argv[optind - 1]});
}

} // namespace

// A repeated option keeps its last value, and the first error ends parsing and drops the settings
// read so far. getopt keeps its state in globals and may reorder argv, so calls must not overlap.
Command ParseCommandLine(int argc, char** argv)
{
    Command command;
    command.batch.quality = QualityOfSliderPosition(kQualitySliderDefault);
    command.batch.jobs = UsableCpuCount();

    // Stops getopt from printing its own messages.
    opterr = 0;
    optind = 1;
    for (;;) {
        // The leading colon makes a missing value return ':' rather than '?', which keeps it apart
        // from an unknown option.
        const int option = getopt_long(argc, argv, ":q:a:o:j:l0Qh", kLongOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'q': {
            const std::optional<double> quality = ParseQuality(optarg);
            if (!quality)
                return UsageError(ProgramText("品質 '%1' は %2 から %3 までの数値ではありません",
                                              {optarg, Decimal(kQualityMin, 1), Decimal(kQualityMax, 1)}));
            // Going through a slider position and back gives a quality that the slider can also
            // produce.
            command.batch.quality = QualityOfSliderPosition(SliderPositionOfQuality(*quality));
            break;
        }
        case 'a':
            command.batch.appendedText = optarg;
            break;
        case 'o':
            command.batch.m_bEnablePath = true;
            command.batch.outputFolder = optarg;
            break;
        case kNoSubfolders:
            command.searchSub = false;
            break;
        case kTags:
            command.batch.keepTags = true;
            break;
        case kTree:
            command.batch.keepTree = true;
            break;
        case kSkipExisting:
            command.batch.skipExisting = true;
            break;
        case kShard: {
            const std::optional<Shard> shard = ParseShard(optarg);
            if (!shard)
                return UsageError(ProgramText("シャード '%1' は K/N (0 <= K < N) ではありません", {optarg}));
            command.shard = *shard;
            break;
        }
        case 'j': {
            const std::optional<unsigned> jobs = ParseJobs(optarg);
            if (!jobs)
                return UsageError(ProgramText("ジョブ数 '%1' は 1 から %2 までの整数ではありません",
                                              {optarg, std::to_string(kJobsMax)}));
            command.batch.jobs = *jobs;
            break;
        }
        case 'l':
            command.kind = CommandKind::List;
            break;
        case '0':
            command.pathSeparator = '\0';
            break;
        case 'Q':
            command.quiet = true;
            break;
        case 'h':
            // Returns at once, so help needs no path and later arguments go unread: "-h -j 0"
            // shows help, while "-j 0 -h" reports the job count.
            command.kind = CommandKind::Help;
            return command;
        case kVersion:
            command.kind = CommandKind::Version;
            return command;
        case ':':
            return UsageError(MissingValueError(argv));
        default:
            return UsageError(UnknownOptionError(argv));
        }
    }
    // GNU getopt by default moves the operands behind the options, so "a.wav -Q b.wav" leaves both
    // files here.
    command.paths.assign(argv + optind, argv + argc);
    if (command.paths.empty())
        return UsageError(ProgramText("WAVファイルもフォルダも指定されていません"));
    return command;
}

std::string UsageText()
{
    // The values fill %1 to %3 in this order. The default comes from the same expression that
    // ParseCommandLine uses, so the two agree.
    return ProgramText(
        kUsageText,
        {Decimal(kQualityMin, 1), Decimal(kQualityMax, 1), Decimal(QualityOfSliderPosition(kQualitySliderDefault), 2)});
}

} // namespace tarnwick
