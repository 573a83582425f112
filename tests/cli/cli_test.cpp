/*
 * Runs the command-line converter as a separate process on small WAV files in a temporary folder
 * and judges it by its exit status, its two output streams and the files it leaves. The fixture
 * lays out the input tree before each test. A test then passes arguments through Run or RunCli and
 * reads the CliRun it gets back, or sends signals in mid-encode through InterruptCli and takes
 * apart the wait status. Outputs are decoded again where their length or sound matters. Exit
 * status 0 stands for success, 1 for a run in which something failed, 2 for arguments refused and
 * 3 for no WAV file found.
 */
#include "tests/cli/cli_process.h"

#include "engine/vorbis/encoder.h"
#include "engine/scheduler/message_recorder.h"
#include "engine/vorbis/quality.h"

#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// The one line a file refused for its format gets.
std::string Not16BitLine(const std::string& inputPath)
{
    return "tarnwick-cli: " + inputPath + ": 16bitのデータしか対応していません";
}

// in/ holds a.wav, b.wav (8 bits, refused), c.wav, notes.txt and sub/d.wav.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The subfolder has to be there before sub/d.wav is written into it. The folder empty/
        // stays without files for the runs that must end with status 3.
        fs::create_directories(dir / "in/sub");
        fs::create_directories(dir / "empty");
        WavFormat eightBit;
        eightBit.bitsPerSample = 8;
        // The name -dash.wav looks like an option, so on its own it can be given only after "--";
        // it also sorts before the letters.
        for (const char* name : {"a.wav", "c.wav", "sub/d.wav", "-dash.wav"})
            WriteFile(dir / "in" / name, CommonWav({}, tone));
        WriteFile(dir / "in/b.wav", CommonWav(eightBit, tone));
        // The content is a valid WAV file and only the name is not, so the no_wav_file case shows
        // that files are picked by name.
        WriteFile(dir / "in/notes.txt", CommonWav({}, tone));
    }

    // Without a name the result ends in a slash, because joining a path with an empty one appends
    // a separator. The list test relies on this: the folder column is printed with that slash.
    std::string In(const std::string& name = "") const { return (dir / "in" / name).string(); }

    // The working folder is the temporary one, so relative arguments such as "out" and "long"
    // resolve inside it, and the program prints its outputs relative in the same way.
    CliRun Run(const std::vector<std::string>& arguments, const CliSetup& setup = {}) const
    {
        return RunCli(arguments, dir.path(), setup);
    }

    // long/x.wav and long/y.wav, long enough to be still encoding when a
    // signal comes, and an empty out/.
    void WriteLongInputs() const
    {
        // 44100 * 30 is 1,323,000 frames, thirty seconds in each of two channels, against the 4000
        // frames of the short files.
        const std::vector<int16_t> longTone
            = Interleave({Tone(44100 * 30, 440, 44100, 8000), Tone(44100 * 30, 550, 44100, 8000)});
        fs::create_directories(dir / "long");
        fs::create_directories(dir / "out");
        WriteFile(dir / "long/x.wav", CommonWav({}, longTone));
        WriteFile(dir / "long/y.wav", CommonWav({}, longTone));
    }

    // True while out/ holds a name with the prefix of a partial output. The signal tests hand this
    // to InterruptCli as the condition for sending, so that the signal meets an encode in
    // progress.
    bool OutputBeingWritten() const
    {
        for (const std::string& name : EntryNames(dir / "out"))
            if (name.starts_with(".tarnwick-"))
                return true;
        return false;
    }

    TempDir dir;
    // 4000 frames of two channels make 8000 samples, or 16000 bytes at two bytes each. Tests check
    // the 4000 in decoded outputs and the 16000 in listings.
    const std::vector<int16_t> tone = Interleave({Tone(4000, 440, 44100, 8000), Tone(4000, 550, 44100, 8000)});
};

// One command line and the status it must end with. The table is built before any fixture exists,
// so paths are written relative to the temporary folder and completed in the test. The label
// becomes part of the test name and must be unique, of letters, digits and underscores.
struct ExitCase {
    const char* label;
    std::vector<std::string> arguments;
    int exitStatus;
};

class CliExitTest : public CliTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliExitTest, ExitStatus)
{
    std::vector<std::string> arguments;
    // Only the start of the text decides: "in/a.wav" becomes an absolute path, while "-q" and
    // "1.01" pass unchanged. A new case whose option value begins with "in" or "empty" would be
    // rewritten too.
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("in") || argument.starts_with("empty") ? (dir / argument).string()
                                                                                         : argument);
    const CliRun run = Run(arguments);

    EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
    // Statuses 2 and 3 mean that nothing was begun: nothing on standard output, a reason on
    // standard error, and no output beside a.wav, even where a.wav itself was a good argument.
    if (run.exitStatus >= 2) {
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(fs::exists(dir / "in/a.ogg"));
    }
}

// Both ends of the quality range are allowed, -0.1 and 1.0, and 1.01 is just past it. "0.5x" shows
// that text after a number is not ignored. The folder in/ gives 1 because b.wav is refused while
// its neighbours convert.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExitTest,
    ::testing::Values(ExitCase {"all_converted", {"in/a.wav", "in/c.wav"}, 0},
                      ExitCase {"lowest_quality", {"-q", "-0.1", "in/a.wav"}, 0},
                      ExitCase {"highest_quality", {"--quality=1.0", "in/a.wav"}, 0},
                      ExitCase {"one_failed", {"in"}, 1},
                      ExitCase {"quality_too_high", {"-q", "1.01", "in/a.wav"}, 2},
                      ExitCase {"quality_not_a_number", {"-q", "0.5x", "in/a.wav"}, 2},
                      ExitCase {"quality_missing", {"in/a.wav", "-q"}, 2},
                      ExitCase {"jobs_zero", {"-j", "0", "in/a.wav"}, 2},
                      ExitCase {"unknown_option", {"--fast", "in/a.wav"}, 2},
                      ExitCase {"no_path", {}, 2},
                      ExitCase {"output_folder_missing", {"-o", "in/missing", "in/a.wav"}, 2},
                      ExitCase {"output_folder_empty_text", {"--output-dir=", "in/a.wav"}, 2},
                      ExitCase {"no_wav_file", {"in/notes.txt", "empty"}, 3},
                      ExitCase {"no_wav_file_listed", {"-l", "empty"}, 3}),
    [](const auto& info) { return info.param.label; });

TEST_F(CliTest, QualityOutsideTheSliderNamesTheRange)
{
    const CliRun run = Run({"-q", "1.01", In("a.wav")});

    EXPECT_EQ(run.err.at(0), "tarnwick-cli: 品質 '1.01' は -0.1 から 1.0 までの数値ではありません");
}

// Rows are ordered with the subfolder first, then by name, and the lines must keep that order
// whichever job finishes first. The second run finds the outputs of the first in place and must
// still print them all, so an existing output is no error by default.
TEST_F(CliTest, ParallelRunPrintsInRowOrderAsOneJobDoes)
{
    // Three more copies give two jobs enough rows to overtake each other.
    for (const char* name : {"e.wav", "f.wav", "g.wav"})
        fs::copy_file(dir / "in/a.wav", dir / "in" / name);
    const CliRun one = Run({"-j", "1", In()});
    const CliRun two = Run({"--jobs=2", In()});

    EXPECT_EQ(one.exitStatus, 1);
    EXPECT_EQ(two.exitStatus, 1);
    EXPECT_EQ(two.out, (std::vector<std::string> {In("sub/d.ogg"), In("-dash.ogg"), In("a.ogg"), In("c.ogg"),
                                                  In("e.ogg"), In("f.ogg"), In("g.ogg")}));
    EXPECT_EQ(two.err, std::vector<std::string> {Not16BitLine(In("b.wav"))});
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(one.err, two.err);
    for (const std::string& output : two.out) {
        const std::optional<DecodedOgg> ogg = DecodeOggFile(output);
        ASSERT_TRUE(ogg) << output;
        EXPECT_EQ(ogg->frames(), 4000);
    }
}

// b.wav is named once by itself and found again in the folder, and it gets two rows: duplicates
// are not merged. Being 8 bits wide is no error in a listing, so the status is 0. sub/d.wav is
// left out by --no-subfolders.
TEST_F(CliTest, ListPrintsTheSixTextsOfEachRowAndConvertsNothing)
{
    const CliRun run = Run({"--list", "--no-subfolders", In("b.wav"), In()});

    // Two bytes for each sample, also for b.wav: its header says 8 bits, but it was built from the
    // same samples.
    const std::string size = std::to_string(tone.size() * 2);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, (std::vector<std::string> {"b.wav\t44100\t8\t2\t" + size + "\t" + In(),
                                                  "-dash.wav\t44100\t16\t2\t" + size + "\t" + In(),
                                                  "a.wav\t44100\t16\t2\t" + size + "\t" + In(),
                                                  "b.wav\t44100\t8\t2\t" + size + "\t" + In(),
                                                  "c.wav\t44100\t16\t2\t" + size + "\t" + In()}));
    EXPECT_FALSE(fs::exists(dir / "in/a.ogg"));
}

TEST_F(CliTest, RelativePathsAndDoubleDash)
{
    // The program does not create a missing output folder but ends with status 2, so the folder
    // has to exist first.
    fs::create_directory(dir / "in/out");

    // Called directly and not through Run, because the working folder must be in/ for "-dash.wav"
    // to be a bare name. The suffix goes before the extension, and d.wav from sub lands in out/
    // itself, without a subfolder.
    const CliRun run = RunCli({"-o", "out", "-a", "_hq", "--", "-dash.wav", "sub"}, dir / "in");
    const CliRun listed = RunCli({"-l", "--", "-dash.wav"}, dir / "in");

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, (std::vector<std::string> {"out/-dash_hq.ogg", "out/d_hq.ogg"}));
    EXPECT_TRUE(fs::exists(dir / "in/out/-dash_hq.ogg"));
    EXPECT_TRUE(fs::exists(dir / "in/out/d_hq.ogg"));
    ASSERT_EQ(listed.out.size(), 1u);
    // A bare name has no folder part, and the listing shows the current folder in its place.
    EXPECT_TRUE(listed.out[0].ends_with("\t./")) << listed.out[0];
}

TEST_F(CliTest, ProgressLineOnlyOnATerminal)
{
    // One job keeps the order fixed: c.wav starts only after a.wav is done, which makes the second
    // line [1/2] and 50%.
    const CliRun run = Run({"-j", "1", In("a.wav"), In("c.wav")}, {.errorStream = ErrorStream::Terminal, .term = "xterm"});

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, (std::vector<std::string> {In("a.ogg"), In("c.ogg")}));
    // Redrawn in place for each file, gone at the end, and no line of its
    // own; the two files weigh the same.
    EXPECT_NE(run.errText.find("\r\033[K[0/2] 0% a.wav -> a.ogg"), std::string::npos) << run.errText;
    EXPECT_NE(run.errText.find("\r\033[K[1/2] 50% c.wav -> c.ogg"), std::string::npos) << run.errText;
    EXPECT_TRUE(run.errText.ends_with("\r\033[K")) << run.errText;
    EXPECT_EQ(run.errText.find('\n'), std::string::npos) << run.errText;
}

// A terminal without escape codes gets the line taken back with spaces.
class CliPlainTerminalTest : public CliTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CliPlainTerminalTest, ProgressLineWithoutEscapeCodes)
{
    const CliRun run = Run({"-j", "1", In("a.wav"), In("c.wav")}, {.errorStream = ErrorStream::Terminal, .term = GetParam()});

    EXPECT_EQ(run.exitStatus, 0);
    // Not one escape byte may appear, so the line can be redrawn only with carriage returns and
    // spaces.
    EXPECT_EQ(run.errText.find('\033'), std::string::npos) << run.errText;
    // The blanks at the end are counted in terminal columns, not bytes: "[2/2] 100% " takes 11,
    // and the two wide characters take 2 each, which makes 15. In UTF-8 the same text has 17
    // bytes.
    EXPECT_NE(run.errText.find("\r[1/2] 50% c.wav -> c.ogg"), std::string::npos) << run.errText;
    // The last line, "[2/2] 100% 完了", took fifteen columns.
    EXPECT_TRUE(run.errText.ends_with("[2/2] 100% 完了\r               \r")) << run.errText;
}

// A test name needs some text, so the empty terminal type is labelled "unset".
INSTANTIATE_TEST_SUITE_P(Terms, CliPlainTerminalTest, ::testing::Values("dumb", ""),
                         [](const auto& info) { return *info.param == '\0' ? std::string("unset") : info.param; });

// Quiet holds back the progress line as well, even on a terminal: the whole of standard error must
// equal the one error line.
TEST_F(CliTest, QuietPrintsOnlyErrors)
{
    const CliRun run = Run({"-Q", "-j", "1", In()}, {.errorStream = ErrorStream::Terminal, .term = "xterm"});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(run.out.empty());
    // The terminal ends each line with CR LF.
    EXPECT_EQ(run.errText, Not16BitLine(In("b.wav")) + "\r\n");
    EXPECT_TRUE(fs::exists(dir / "in/sub/d.ogg"));
}

TEST_F(CliTest, QualityIsTakenAtTheNearestSliderPosition)
{
    // 0.123 lies between positions 22 and 23; the dialog can only give 22.
    constexpr float kUnrounded = 0.123f;
    const CliRun run = Run({"-q", "0.123", In("a.wav")});
    ASSERT_EQ(run.exitStatus, 0);
    MessageRecorder messages;
    // The encoder is called directly on the same input, once at the slider's quality and once at
    // the exact number, to have both sounds to compare with.
    ASSERT_TRUE(EncodeFile(In("a.wav"), (dir / "slider.ogg").string(), QualityOfSliderPosition(22), messages));
    ASSERT_TRUE(EncodeFile(In("a.wav"), (dir / "unrounded.ogg").string(), kUnrounded, messages));

    const std::optional<DecodedOgg> cli = DecodeOggFile(In("a.ogg"));
    ASSERT_TRUE(cli);
    EXPECT_EQ(cli->pcm, DecodeOggFile(dir / "slider.ogg")->pcm);
    // Without this check the one before would prove little: if both qualities gave the same sound,
    // it would pass with no rounding at all.
    EXPECT_NE(cli->pcm, DecodeOggFile(dir / "unrounded.ogg")->pcm);
}

// With two jobs both long files are in work when the signal comes, so no finished output is
// expected. EntryNames shows names with a leading dot too, as OutputBeingWritten needs, so an
// empty list also rules out partial files.
TEST_F(CliTest, InterruptedRunLeavesNoTemporaryFiles)
{
    WriteLongInputs();

    const int status = InterruptCli({"-j", "2", "-o", "out", "long"}, dir.path(), [this] { return OutputBeingWritten(); },
                                    {SIGINT});

    // The process must die of the signal itself and not exit with a code, so that a calling shell
    // sees an interrupt. WTERMSIG has a meaning only once this holds.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(EntryNames(dir / "out").empty());
}

// nohup, and a shell's background job, start the program with these ignored.
class CliIgnoredSignalTest : public CliTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(CliIgnoredSignalTest, IgnoredSignalsStayIgnored)
{
    WriteLongInputs();

    // The parameter is given twice: as the signals to send, and as those already ignored when the
    // program starts.
    const int status = InterruptCli({"-j", "2", "-o", "out", "long"}, dir.path(), [this] { return OutputBeingWritten(); },
                                    GetParam(), GetParam());

    // A program that put its own handler over an inherited ignore would be ended here and lose its
    // outputs; this one must finish both files.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"x.ogg", "y.ogg"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliIgnoredSignalTest,
                         ::testing::Values(std::vector<int> {SIGHUP}, std::vector<int> {SIGINT, SIGQUIT}),
                         [](const auto& info) { return info.param.size() == 1 ? "hang_up" : "background_job"; });

// As a user who may have only a few threads: ulimit -u, or a system full
// of them. The batch goes on with the threads it could start, down to the
// main one alone; a run that could not even start the thread that removes
// partial outputs on a signal begins none.
class CliThreadLimitTest : public CliTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(CliThreadLimitTest, BatchGoesOnWithTheThreadsItCouldStart)
{
    // The program runs as another user here, who has to get into the temporary folder and write to
    // out/. Modes are set explicitly because the umask may narrow those of new folders.
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directories(dir / "many");
    fs::create_directories(dir / "out");
    fs::permissions(dir / "out", fs::perms::all);
    for (int i = 0; i < 8; ++i)
        fs::copy_file(dir / "in/a.wav", dir / "many" / ("short" + std::to_string(i) + ".wav"));
    // Long enough to be cut into segments that helping units encode.
    const std::vector<int16_t> longTone
        = Interleave({Tone(44100 * 20, 440, 44100, 8000), Tone(44100 * 20, 550, 44100, 8000)});
    WriteFile(dir / "many/long.wav", CommonWav({}, longTone));

    // 64 jobs ask for far more threads than any of the limits allows, so starting threads must
    // fail at some point.
    const CliRun run = Run({"-j", "64", "-o", "out", "many"}, {.unprivileged = true, .processLimit = GetParam()});

    // Status 127 means the switch to the other user did not work, which says nothing about the
    // program, so it is looked at before anything else.
    if (run.exitStatus == 127)
        GTEST_SKIP() << "the unprivileged user cannot be taken here";
    for (const std::string& name : EntryNames(dir / "out"))
        EXPECT_FALSE(name.starts_with(".tarnwick-")) << name;
    // The status and not the parameter picks the expectation. Linux counts all processes of a user
    // against this limit, so others running under the same user could bring a higher limit to this
    // result too. Nothing may have been begun then.
    if (run.exitStatus == 1) {
        EXPECT_EQ(run.err, std::vector<std::string> {"tarnwick-cli: スレッドを開始できません: Resource temporarily unavailable"});
        EXPECT_TRUE(EntryNames(dir / "out").empty());
        return;
    }
    EXPECT_EQ(run.exitStatus, 0) << ::testing::PrintToString(run.err);
    // Eight short files and the long one; a thread that could not start must not cost a file.
    EXPECT_EQ(run.out.size(), 9u);
    for (const std::string& output : run.out) {
        const std::optional<DecodedOgg> ogg = DecodeOggFile(dir / output);
        ASSERT_TRUE(ogg) << output;
        EXPECT_EQ(ogg->frames(), output == "out/long.ogg" ? 44100 * 20 : 4000) << output;
    }
}

// 1: not even the signal thread; 2: it alone, the main thread encodes; 4: two workers.
INSTANTIATE_TEST_SUITE_P(Limits, CliThreadLimitTest, ::testing::Values(1u, 2u, 4u));

TEST_F(CliTest, BrokenPipeLeavesNoTemporaryFiles)
{
    // a.wav is done long before x.wav, whose encode is still running when
    // the line naming a.ogg finds no reader.
    WriteLongInputs();
    fs::copy_file(dir / "in/a.wav", dir / "long/a.wav");

    const CliRun run = Run({"-j", "2", "-o", "out", "long"}, {.outputStream = OutputStream::ClosedPipe});

    // The signal ends the process. a.ogg was complete before its line was printed, so it stays,
    // while the partial outputs of the long files go.
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(EntryNames(dir / "out"), std::vector<std::string> {"a.ogg"});
}

// A command line, the kind of standard output that fails it, and the system's error text expected.
// SIGPIPE is ignored in the closed pipe cases, because otherwise the signal would end the program
// before the write could return an error.
struct OutputFailureCase {
    const char* label;
    std::vector<std::string> arguments;
    OutputStream outputStream;
    std::vector<int> ignoredSignals;
    const char* reason;
};

class CliOutputFailureTest : public CliTest, public ::testing::WithParamInterface<OutputFailureCase> {};

// Nothing that was asked for is lost: the outputs are still written.
TEST_P(CliOutputFailureTest, FailedWriteToStandardOutputIsAnError)
{
    std::vector<std::string> arguments = GetParam().arguments;
    // The full path is known only once the fixture exists, so the table holds a bare name as a
    // placeholder.
    if (arguments.back() == "a.wav")
        arguments.back() = In("a.wav");

    const CliRun run = Run(arguments, {.outputStream = GetParam().outputStream, .ignoredSignals = GetParam().ignoredSignals});

    EXPECT_EQ(run.exitStatus, 1);
    // Exactly one line, so the failure is reported once.
    EXPECT_EQ(run.err, std::vector<std::string> {std::string("tarnwick-cli: 書き込みエラー: ") + GetParam().reason});
    // Only the converting cases begin with "-j"; the others write no file.
    if (arguments.front() == "-j") {
        EXPECT_TRUE(DecodeOggFile(In("a.ogg")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputFailureTest,
    ::testing::Values(
        OutputFailureCase {"convert_full", {"-j", "1", "a.wav"}, OutputStream::Full, {}, "No space left on device"},
        OutputFailureCase {"convert_closed_pipe", {"-j", "2", "a.wav"}, OutputStream::ClosedPipe, {SIGPIPE}, "Broken pipe"},
        OutputFailureCase {"list_full", {"-l", "a.wav"}, OutputStream::Full, {}, "No space left on device"},
        OutputFailureCase {"version_full", {"--version"}, OutputStream::Full, {}, "No space left on device"},
        OutputFailureCase {"help_closed_pipe", {"--help"}, OutputStream::ClosedPipe, {SIGPIPE}, "Broken pipe"}),
    [](const auto& info) { return info.param.label; });

TEST_F(CliTest, SecondInputOfTheSameOutputNameIsRefused)
{
    fs::create_directories(dir / "other");
    fs::create_directories(dir / "out");
    // 9000 frames against the 4000 of in/a.wav, so the length of out/a.ogg tells which input it
    // came from.
    WriteFile(dir / "other/a.wav", CommonWav({}, Interleave({Tone(9000, 440, 44100, 8000), Tone(9000, 550, 44100, 8000)})));
    const std::string other = (dir / "other/a.wav").string();

    const CliRun run = Run({"-o", "out", In("a.wav"), other});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, std::vector<std::string> {"out/a.ogg"});
    EXPECT_EQ(run.err, std::vector<std::string> {"tarnwick-cli: " + other + ": 出力ファイル名がほかの入力と重なっています"});
    const std::optional<DecodedOgg> kept = DecodeOggFile(dir / "out/a.ogg");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->frames(), 4000);
}

TEST_F(CliTest, UnreadablePathIsReportedAndTheOthersConvert)
{
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directories(dir / "locked");
    // Only the owner may enter. The run has to be unprivileged, since root would pass this barrier
    // and get no error.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    fs::create_directories(dir / "out");
    fs::permissions(dir / "out", fs::perms::all);

    const CliRun run = Run({"-o", "out", "missing.wav", "locked", In("a.wav")}, {.unprivileged = true});
    const CliRun missingOnly = Run({"-l", "missing"});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, std::vector<std::string> {"out/a.ogg"});
    EXPECT_EQ(run.err, (std::vector<std::string> {"tarnwick-cli: missing.wav: No such file or directory",
                                                  "tarnwick-cli: locked: Permission denied"}));
    // A path that cannot be found counts as a failure, status 1, and not as status 3 for a search
    // that found no WAV file.
    EXPECT_EQ(missingOnly.exitStatus, 1);
    EXPECT_EQ(missingOnly.err, std::vector<std::string> {"tarnwick-cli: missing: No such file or directory"});
}

TEST_F(CliTest, PathsFromStandardInput)
{
    WriteFile(dir / "in/new\nline.wav", CommonWav({}, tone));

    // The list takes the place of "-" among the arguments, so c.wav comes last. The empty line
    // between the two paths is skipped.
    const CliRun lines = Run({"-l", "-", In("c.wav")}, {.input = In("a.wav") + "\n\n" + In("sub") + "\n"});
    // The last name has no NUL after it and still counts. The NUL is added as a character, because
    // a string literal "\0" would add nothing.
    const CliRun nul = Run({"--null", "-"}, {.input = In("new\nline.wav") + '\0' + In("a.wav")});

    EXPECT_EQ(lines.exitStatus, 0);
    ASSERT_EQ(lines.out.size(), 3u);
    EXPECT_TRUE(lines.out[0].starts_with("a.wav\t"));
    EXPECT_TRUE(lines.out[1].starts_with("d.wav\t"));
    EXPECT_TRUE(lines.out[2].starts_with("c.wav\t"));
    EXPECT_EQ(nul.exitStatus, 0);
    EXPECT_TRUE(DecodeOggFile(In("new\nline.ogg")));
    EXPECT_TRUE(DecodeOggFile(In("a.ogg")));
}

TEST_F(CliTest, NullEndsEveryLinePrintedSoANewlineInANameStaysWhole)
{
    WriteFile(dir / "in/new\nline.wav", CommonWav({}, tone));
    const std::string input = In("new\nline.wav") + '\0' + In("a.wav") + '\0';

    const CliRun converted = Run({"-0", "-j", "2", "-"}, {.input = input});
    const CliRun listed = Run({"-0", "-l", "-"}, {.input = input});

    EXPECT_EQ(converted.exitStatus, 0);
    // The raw text is compared, since splitting at newlines would cut the first name in two. The
    // last name is ended by a NUL as well.
    EXPECT_EQ(converted.outText, In("new\nline.ogg") + '\0' + In("a.ogg") + '\0');
    const std::string size = std::to_string(tone.size() * 2);
    EXPECT_EQ(listed.outText, "new\nline.wav\t44100\t16\t2\t" + size + "\t" + In() + '\0' + "a.wav\t44100\t16\t2\t"
                                  + size + "\t" + In() + '\0');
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
    EXPECT_EQ(version.out, std::vector<std::string> {"tarnwick-cli (Tarnwick) 1.00"});
}

} // namespace

} // namespace tarnwick
