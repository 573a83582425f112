#include "tests/cli/cli_fixture.h"

#include <csignal>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace tarnwick {

namespace {

// The tags of the manual page's EXIT STATUS list, in its order, font
// changes taken out ("128 + \fIN\fP" is "128 + N").
std::vector<std::string> DocumentedExitStatuses()
{
    std::ifstream page(TARNWICK_CLI_MAN_PAGE);
    std::vector<std::string> tags;
    bool inSection = false;
    bool tagNext = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) {
            inSection = line == ".SH EXIT STATUS";
            continue;
        }
        if (!inSection)
            continue;
        if (tagNext && line.starts_with(".B ")) {
            std::string tag = line.substr(3);
            for (const char* font : {"\\fI", "\\fP"})
                for (size_t at; (at = tag.find(font)) != std::string::npos;)
                    tag.erase(at, 3);
            tags.push_back(tag);
        }
        tagNext = line == ".TP";
    }
    return tags;
}

// The status as a shell reports it: 128 + the signal that ended the program.
int ShellStatus(int waitStatus)
{
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : WEXITSTATUS(waitStatus);
}

int ShellStatus(const CliRun& run)
{
    return run.signal != 0 ? 128 + run.signal : run.exitStatus;
}

// Every status the manual page gives, in its order, is the one of runs
// that should end with it; and the runs end with no status it leaves out.
TEST_F(CliTest, ExitStatusesAreTheManualPages)
{
    WriteLongInputs();
    const auto interrupted = [this](int signal) {
        return ShellStatus(InterruptCli({"-j", "1", "-o", "out", "long"}, dir.path(),
                                        [this] { return OutputBeingWritten(); }, {signal}));
    };
    const std::vector<std::pair<std::string, std::vector<int>>> runs {
        {"0", {ShellStatus(Run({In("a.wav")})), ShellStatus(Run({"-o", "made/here", In("c.wav")}))}},
        {"1",
         {ShellStatus(Run({In("b.wav")})), ShellStatus(Run({"missing.wav", In("a.wav")})),
          ShellStatus(Run({In("a.wav")}, {.outputStream = OutputStream::Full}))}},
        {"2", {ShellStatus(Run({"--fast", In("a.wav")})), ShellStatus(Run({"-o", In("a.wav"), In("c.wav")}))}},
        {"3", {ShellStatus(Run({In("notes.txt")}))}},
        {"128 + N",
         {interrupted(SIGINT), interrupted(SIGTERM), interrupted(SIGHUP),
          ShellStatus(Run({"-j", "1", "long"}, {.outputStream = OutputStream::ClosedPipe}))}},
    };

    std::vector<std::string> tags;
    for (const auto& [tag, statuses] : runs) {
        tags.push_back(tag);
        const std::vector<int> expected = tag == "128 + N"
            ? std::vector<int> {128 + SIGINT, 128 + SIGTERM, 128 + SIGHUP, 128 + SIGPIPE}
            : std::vector<int>(statuses.size(), std::stoi(tag));
        EXPECT_EQ(statuses, expected) << tag;
    }
    EXPECT_EQ(DocumentedExitStatuses(), tags);
}

} // namespace

} // namespace tarnwick
