#include "cli_process.h"

#include "engine/encoder.h"
#include "engine/message_recorder.h"
#include "engine/quality.h"

#include "ogg_decoder.h"
#include "pcm_signals.h"
#include "temp_dir.h"
#include "wav_builder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFailedSuffix = "を変換できませんでした";
constexpr const char* kNot16BitMessage = "警告: 16bitのデータしか対応していません";

// in/ holds a.wav, b.wav (8 bits, refused), c.wav, notes.txt and sub/d.wav.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "in/sub");
        fs::create_directories(dir / "empty");
        WavFormat eightBit;
        eightBit.bitsPerSample = 8;
        for (const char* name : {"a.wav", "c.wav", "sub/d.wav", "-dash.wav"})
            WriteFile(dir / "in" / name, CommonWav({}, tone));
        WriteFile(dir / "in/b.wav", CommonWav(eightBit, tone));
        WriteFile(dir / "in/notes.txt", CommonWav({}, tone));
    }

    std::string In(const std::string& name = "") const { return (dir / "in" / name).string(); }

    CliRun Run(const std::vector<std::string>& arguments, ErrorStream errorStream = ErrorStream::File) const
    {
        return RunCli(arguments, dir.path(), errorStream);
    }

    TempDir dir;
    const std::vector<int16_t> tone = Interleave({Tone(4000, 440, 44100, 8000), Tone(4000, 550, 44100, 8000)});
};

struct ExitCase {
    const char* label;
    std::vector<std::string> arguments;
    int exitStatus;
};

class CliExitTest : public CliTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliExitTest, ExitStatus)
{
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("in") || argument.starts_with("empty") ? (dir / argument).string()
                                                                                         : argument);
    const CliRun run = Run(arguments);

    EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
    if (run.exitStatus >= 2) {
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(fs::exists(dir / "in/a.ogg"));
    }
}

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

TEST_F(CliTest, InvalidOutputFolderShowsTheFolderMessage)
{
    const CliRun run = Run({"-o", In("missing"), In("a.wav")});

    EXPECT_EQ(run.err, std::vector<std::string> {"Tarnwick: 出力先のフォルダが無効なものが指定されています"});
}

TEST_F(CliTest, ParallelRunPrintsInRowOrderAsOneJobDoes)
{
    for (const char* name : {"e.wav", "f.wav", "g.wav"})
        fs::copy_file(dir / "in/a.wav", dir / "in" / name);
    const CliRun one = Run({"-j", "1", In()});
    const CliRun two = Run({"--jobs=2", In()});

    EXPECT_EQ(one.exitStatus, 1);
    EXPECT_EQ(two.exitStatus, 1);
    EXPECT_EQ(two.out, (std::vector<std::string> {In("sub/d.ogg"), In("-dash.ogg"), In("a.ogg"), In("c.ogg"),
                                                  In("e.ogg"), In("f.ogg"), In("g.ogg")}));
    EXPECT_EQ(two.err, (std::vector<std::string> {kNot16BitMessage, In("b.wav") + kFailedSuffix}));
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(one.err, two.err);
    for (const std::string& output : two.out) {
        const std::optional<DecodedOgg> ogg = DecodeOggFile(output);
        ASSERT_TRUE(ogg) << output;
        EXPECT_EQ(ogg->frames(), 4000);
    }
}

TEST_F(CliTest, ListPrintsTheSixTextsOfEachRowAndConvertsNothing)
{
    const CliRun run = Run({"--list", "--no-subfolders", In("b.wav"), In()});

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
    fs::create_directory(dir / "in/out");

    const CliRun run = RunCli({"-o", "out", "-a", "_hq", "--", "-dash.wav", "sub"}, dir / "in");
    const CliRun listed = RunCli({"-l", "--", "-dash.wav"}, dir / "in");

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, (std::vector<std::string> {"out/-dash_hq.ogg", "out/d_hq.ogg"}));
    EXPECT_TRUE(fs::exists(dir / "in/out/-dash_hq.ogg"));
    EXPECT_TRUE(fs::exists(dir / "in/out/d_hq.ogg"));
    ASSERT_EQ(listed.out.size(), 1u);
    EXPECT_TRUE(listed.out[0].ends_with("\t./")) << listed.out[0];
}

TEST_F(CliTest, ProgressLineOnlyOnATerminal)
{
    const CliRun run = Run({"-j", "1", In("a.wav"), In("c.wav")}, ErrorStream::Terminal);

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, (std::vector<std::string> {In("a.ogg"), In("c.ogg")}));
    // Redrawn in place for each file, gone at the end, and no line of its own.
    EXPECT_NE(run.errText.find("\r\033[K[0/2] a.wav -> a.ogg"), std::string::npos) << run.errText;
    EXPECT_NE(run.errText.find("\r\033[K[1/2] c.wav -> c.ogg"), std::string::npos) << run.errText;
    EXPECT_TRUE(run.errText.ends_with("\r\033[K")) << run.errText;
    EXPECT_EQ(run.errText.find('\n'), std::string::npos) << run.errText;
}

TEST_F(CliTest, QualityIsTakenAtTheNearestSliderPosition)
{
    // 0.123 lies between positions 22 and 23; the dialog can only give 22.
    constexpr float kUnrounded = 0.123f;
    const CliRun run = Run({"-q", "0.123", In("a.wav")});
    ASSERT_EQ(run.exitStatus, 0);
    MessageRecorder messages;
    ASSERT_TRUE(EncodeFile(In("a.wav"), (dir / "slider.ogg").string(), QualityOfSliderPosition(22), messages));
    ASSERT_TRUE(EncodeFile(In("a.wav"), (dir / "unrounded.ogg").string(), kUnrounded, messages));

    const std::optional<DecodedOgg> cli = DecodeOggFile(In("a.ogg"));
    ASSERT_TRUE(cli);
    EXPECT_EQ(cli->pcm, DecodeOggFile(dir / "slider.ogg")->pcm);
    EXPECT_NE(cli->pcm, DecodeOggFile(dir / "unrounded.ogg")->pcm);
}

TEST_F(CliTest, InterruptedRunLeavesNoTemporaryFiles)
{
    // Long enough that both files are still being encoded when Ctrl-C comes.
    const std::vector<int16_t> longTone = Interleave({Tone(44100 * 30, 440, 44100, 8000), Tone(44100 * 30, 550, 44100, 8000)});
    fs::create_directories(dir / "long");
    fs::create_directories(dir / "out");
    WriteFile(dir / "long/x.wav", CommonWav({}, longTone));
    WriteFile(dir / "long/y.wav", CommonWav({}, longTone));
    const auto encoding = [this] {
        for (const std::string& name : EntryNames(dir / "out"))
            if (name.starts_with(".tarnwick-"))
                return true;
        return false;
    };

    const int status = InterruptCli({"-j", "2", "-o", "out", "long"}, dir.path(), encoding, SIGINT);

    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(EntryNames(dir / "out").empty());
}

TEST_F(CliTest, HelpAndVersion)
{
    const CliRun help = Run({"--help"});
    const CliRun version = Run({"--version"});

    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.at(0).starts_with("Usage: tarnwick-cli"));
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, std::vector<std::string> {"Tarnwick Ver.1.00"});
}

} // namespace
