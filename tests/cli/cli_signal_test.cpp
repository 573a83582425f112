#include "tests/cli/cli_fixture.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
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
