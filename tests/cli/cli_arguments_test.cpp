/*
 * Runs the command-line converter on a small folder of sound files and checks its exit status, the
 * lines it prints and the files it leaves. The fixture builds that folder anew for each test and
 * starts the program inside it, so relative arguments such as "out" land there and no test sees
 * another's output. Where the sound itself matters, the written Ogg file is decoded and its
 * samples or length compared.
 */
#include "engine/scheduler/message_recorder.h"
#include "engine/vorbis/encoder.h"
#include "engine/vorbis/quality.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/ogg_decoder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

struct ExitCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* label;
    std::vector<std::string> arguments;
    int exitStatus;
};

// CliTest is already a ::testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class CliExitTest : public CliTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliExitTest, ExitStatus)
{
    std::vector<std::string> arguments;
    // The cases are built before the test's folder exists, so they hold names relative to it.
    // "in/a.wav" gets the folder put in front, while "-q" and "0.5x" pass unchanged. An option
    // value that begins with "in" or "empty" would be expanded as well.
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("in") || argument.starts_with("empty") ? (dir / argument).string()
                                                                                        : argument);
    const CliRun run = Run(arguments);

    EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
    // From 2 upwards nothing may have been converted, so a.ogg must not stand beside its input.
    // Status 1 is left out because there some files fail while others still convert.
    if (run.exitStatus >= 2) {
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(fs::exists(dir / "in/a.ogg"));
    }
}

// The quality limits -0.1 and 1.0 are themselves accepted and 1.01 is not. "one_failed" passes the
// whole folder, in which only the 8-bit b.wav is refused. notes.txt holds valid WAV data, so its
// status 3 shows that the name decides what counts as a WAV file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExitTest,
    ::testing::Values(ExitCase {"all_converted", {"in/a.wav", "in/c.wav"}, 0},
                      ExitCase {"lowest_quality", {"-q", "-0.1", "in/a.wav"}, 0},
                      ExitCase {"highest_quality", {"--quality=1.0", "in/a.wav"}, 0},
                      ExitCase {"one_failed", {"in"}, 1}, ExitCase {"quality_too_high", {"-q", "1.01", "in/a.wav"}, 2},
                      ExitCase {"quality_not_a_number", {"-q", "0.5x", "in/a.wav"}, 2},
                      ExitCase {"quality_missing", {"in/a.wav", "-q"}, 2},
                      ExitCase {"jobs_zero", {"-j", "0", "in/a.wav"}, 2},
                      ExitCase {"unknown_option", {"--fast", "in/a.wav"}, 2}, ExitCase {"no_path", {}, 2},
                      ExitCase {"output_folder_under_a_file", {"-o", "in/a.wav/out", "in/a.wav"}, 2},
                      ExitCase {"output_folder_empty_text", {"--output-dir=", "in/a.wav"}, 2},
                      ExitCase {"no_wav_file", {"in/notes.txt", "empty"}, 3},
                      ExitCase {"no_wav_file_listed", {"-l", "empty"}, 3}),
    [](const auto& test) { return test.param.label; });

TEST_F(CliTest, QualityOutsideTheSliderNamesTheRange)
{
    const CliRun run = Run({"-q", "1.01", In("a.wav")});

    // at(0) throws when there is no line, which fails the test instead of reading past the end.
    EXPECT_EQ(run.err.at(0), "tarnwick-cli: 品質 '1.01' は -0.1 から 1.0 までの数値ではありません");
}

TEST_F(CliTest, RelativePathsAndDoubleDash)
{
    fs::create_directory(dir / "in/out");

    // Runs in in/ rather than in the fixture's folder, so that the bare name "-dash.wav" begins
    // with a dash and only "--" keeps it from being read as an option. d.wav, found in sub, is
    // written straight into out.
    const CliRun run = RunCli({"-o", "out", "-a", "_hq", "--", "-dash.wav", "sub"}, dir / "in");
    const CliRun listed = RunCli({"-l", "--", "-dash.wav"}, dir / "in");

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, (std::vector<std::string> {Native("out/-dash_hq.ogg"), Native("out/d_hq.ogg")}));
    EXPECT_TRUE(fs::exists(dir / "in/out/-dash_hq.ogg"));
    EXPECT_TRUE(fs::exists(dir / "in/out/d_hq.ogg"));
    ASSERT_EQ(listed.out.size(), 1u);
    // Without -o the output goes beside the input, so the folder after the tab is the working
    // folder, "./".
    EXPECT_TRUE(listed.out[0].ends_with("\t" + Native("./"))) << listed.out[0];
}

TEST_F(CliTest, QualityIsTakenAtTheNearestSliderPosition)
{
    // 0.123 lies between positions 22 and 23; the dialog can only give 22.
    constexpr float kUnrounded = 0.123f;
    const CliRun run = Run({"-q", "0.123", In("a.wav")});
    ASSERT_EQ(run.exitStatus, 0);
    MessageRecorder messages;
    // The references come from calling the encoder directly, once at slider position 22 and once
    // at the value exactly as typed.
    ASSERT_TRUE(EncodeFile(In("a.wav"), (dir / "slider.ogg").string(), QualityOfSliderPosition(22), messages));
    ASSERT_TRUE(EncodeFile(In("a.wav"), (dir / "unrounded.ogg").string(), kUnrounded, messages));

    const std::optional<DecodedOgg> cli = DecodeOggFile(In("a.ogg"));
    ASSERT_TRUE(cli);
    EXPECT_EQ(cli->pcm, DecodeOggFile(dir / "slider.ogg")->pcm);
    // Shows that the two qualities really give different samples; otherwise the comparison above
    // would pass without any rounding.
    EXPECT_NE(cli->pcm, DecodeOggFile(dir / "unrounded.ogg")->pcm);
}

TEST_F(CliTest, SecondInputOfTheSameOutputNameIsRefused)
{
    fs::create_directories(dir / "other");
    // Made beforehand because a missing output folder would add a warning, and the error lines are
    // compared as a whole.
    fs::create_directories(dir / "out");
    // 9000 frames against the 4000 of in/a.wav, so the length of out/a.ogg tells which input was
    // written: the first one given.
    WriteFile(dir / "other/a.wav",
              CommonWav({}, Interleave({Tone(9000, 440, 44100, 8000), Tone(9000, 550, 44100, 8000)})));
    const std::string other = (dir / "other/a.wav").string();

    const CliRun run = Run({"-o", "out", In("a.wav"), other});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, std::vector<std::string> {Native("out/a.ogg")});
    EXPECT_EQ(run.err,
              std::vector<std::string> {"tarnwick-cli: " + other + ": 出力ファイル名がほかの入力と重なっています"});
    const std::optional<DecodedOgg> kept = DecodeOggFile(dir / "out/a.ogg");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->frames(), 4000);
}

// An output folder that does not exist yet is made with its parents, with a
// warning unless quiet; a listing makes none.
TEST_F(CliTest, OutputFolderIsMadeWithItsParents)
{
    // The listing has to run first. The next run still warns that it made new/deeper, which shows
    // that the listing left it unmade. The quiet run needs a folder of its own, since new/deeper
    // exists by then.
    const CliRun listed = Run({"-l", "-o", "new/deeper", In("a.wav")});
    const CliRun run = Run({"-o", "new/deeper", In("a.wav"), In("c.wav")});
    const CliRun quiet = Run({"-Q", "-o", "quiet", In("a.wav")});

    EXPECT_EQ(listed.exitStatus, 0);
    EXPECT_EQ(run.exitStatus, 0);
    // The folder as given, the system's separator before the name.
    EXPECT_EQ(run.out,
              (std::vector<std::string> {PathText(fs::path("new/deeper") / "a.ogg"),
                                         PathText(fs::path("new/deeper") / "c.ogg")}));
    EXPECT_EQ(run.err,
              std::vector<std::string> {"tarnwick-cli: new/deeper: 警告: 出力先のフォルダがなかったので作成しました"});
    EXPECT_EQ(quiet.exitStatus, 0);
    EXPECT_TRUE(quiet.err.empty());
    EXPECT_TRUE(DecodeOggFile(dir / "quiet/a.ogg"));
}

TEST_F(CliTest, UnreadablePathIsReportedAndTheOthersConvert)
{
    // The unprivileged run must pass through this folder and write into out, so both are open to
    // everybody, while locked stays with its owner alone.
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_all);
    fs::create_directories(dir / "out");
    fs::permissions(dir / "out", fs::perms::all);

    const CliRun run = Run({"-o", "out", "missing.wav", "locked", In("a.wav")}, {.unprivileged = true});
    const CliRun missingOnly = Run({"-l", "missing"});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, std::vector<std::string> {Native("out/a.ogg")});
    EXPECT_EQ(run.err,
              (std::vector<std::string> {"tarnwick-cli: missing.wav: そのようなファイルやディレクトリはありません",
                                         "tarnwick-cli: locked: 許可がありません"}));
    // A missing path counts as a failure, status 1, and not as a search that found no WAV file,
    // which is status 3.
    EXPECT_EQ(missingOnly.exitStatus, 1);
    EXPECT_EQ(missingOnly.err,
              std::vector<std::string> {"tarnwick-cli: missing: そのようなファイルやディレクトリはありません"});
}

TEST_F(CliTest, PathsFromStandardInput)
{
    // A line break within a name can only be passed on with --null, since the default reading
    // splits at line ends.
    WriteFile(dir / "in/new\nline.wav", CommonWav({}, tone));

    // The names read from standard input take the place of "-", ahead of c.wav, and the blank line
    // between them is skipped.
    const CliRun lines = Run({"-l", "-", In("c.wav")}, {.input = In("a.wav") + "\n\n" + In("sub") + "\n"});
    // Appending '\0' as a char keeps it in the string. The last name has no terminator and must
    // still be read.
    const CliRun nul = Run({"--null", "-"}, {.input = In("new\nline.wav") + '\0' + In("a.wav")});

    EXPECT_EQ(lines.exitStatus, 0);
    EXPECT_EQ(ListedNames(lines), (std::vector<std::string> {"a.wav", "d.wav", "c.wav"}));
    EXPECT_EQ(nul.exitStatus, 0);
    EXPECT_TRUE(DecodeOggFile(In("new\nline.ogg")));
    EXPECT_TRUE(DecodeOggFile(In("a.ogg")));
}

TEST_F(CliTest, HelpAndVersion)
{
    const CliRun help = Run({"--help"});
    const CliRun version = Run({"--version"});

    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.at(0).starts_with("使い方: tarnwick-cli"));
    // The range is the slider's, the default its starting position.
    EXPECT_NE(std::ranges::find(help.out, "  -q, --quality Q       Vorbisの品質、-0.1から1.0まで(既定値 0.40)"),
              help.out.end());
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, std::vector<std::string> {"tarnwick-cli (Tarnwick) " TARNWICK_VERSION});
}

} // namespace

} // namespace tarnwick
