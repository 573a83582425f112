#include "tests/cli/cli_fixture.h"
#include "tests/support/ogg_decoder.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

TEST_F(CliTest, InterruptedRunLeavesNoTemporaryFiles)
{
    WriteLongInputs();

    const int status =
        InterruptCli({"-j", "2", "-o", "out", "long"}, dir.path(), [this] { return OutputBeingWritten(); }, {SIGINT});

    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(EntryNames(dir / "out").empty());
}

// A batch stopped by SIGTERM, run again with --skip-existing, converts what
// it had not finished and leaves the outputs it had as they were.
TEST_F(CliTest, StoppedBatchRunAgainWithSkipExistingGoesOnWhereItStopped)
{
    WriteLongInputs();
    fs::copy_file(dir / "in/a.wav", dir / "long/a.wav");
    const int status =
        InterruptCli({"-j", "1", "-o", "out", "long"}, dir.path(),
                     [this] { return OutputBeingWritten() && fs::exists(dir / "out/a.ogg"); }, {SIGTERM});
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(EntryNames(dir / "out"), std::vector<std::string> {"a.ogg"});
    struct stat before {};
    ASSERT_EQ(::stat((dir / "out/a.ogg").c_str(), &before), 0);

    const CliRun again = Run({"--skip-existing", "-o", "out", "long"});

    EXPECT_EQ(again.exitStatus, 0);
    EXPECT_EQ(again.out, (std::vector<std::string> {"out/a.ogg", "out/x.ogg", "out/y.ogg"}));
    EXPECT_EQ(again.err,
              std::vector<std::string> {
                  "tarnwick-cli: long/a.wav: 警告: 出力ファイルが既にあるので、そのままにしました (out/a.ogg)"});
    struct stat after {};
    ASSERT_EQ(::stat((dir / "out/a.ogg").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"a.ogg", "x.ogg", "y.ogg"}));
    const auto y = DecodeOggFile(dir / "out/y.ogg");
    ASSERT_TRUE(y);
    EXPECT_EQ(y->frames(), 44100 * 30);
    // -Q tells nothing of an output left as it was.
    EXPECT_TRUE(Run({"-Q", "--skip-existing", "-o", "out", "long"}).err.empty());
}

// nohup, and a shell's background job, start the program with these ignored.
class CliIgnoredSignalTest : public CliTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(CliIgnoredSignalTest, IgnoredSignalsStayIgnored)
{
    WriteLongInputs();

    const int status = InterruptCli(
        {"-j", "2", "-o", "out", "long"}, dir.path(), [this] { return OutputBeingWritten(); }, GetParam(), GetParam());

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"x.ogg", "y.ogg"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliIgnoredSignalTest,
                         ::testing::Values(std::vector<int> {SIGHUP}, std::vector<int> {SIGINT, SIGQUIT}),
                         [](const auto& test) { return test.param.size() == 1 ? "hang_up" : "background_job"; });

TEST_F(CliTest, BrokenPipeLeavesNoTemporaryFiles)
{
    // a.wav is done long before x.wav, whose encode is still running when
    // the line naming a.ogg finds no reader.
    WriteLongInputs();
    fs::copy_file(dir / "in/a.wav", dir / "long/a.wav");

    const CliRun run = Run({"-j", "2", "-o", "out", "long"}, {.outputStream = OutputStream::ClosedPipe});

    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(EntryNames(dir / "out"), std::vector<std::string> {"a.ogg"});
}

} // namespace

} // namespace tarnwick
