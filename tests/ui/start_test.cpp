#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace tarnwick {

namespace {

struct StartRun {
    int exitStatus = -1;
    std::string output;
};

// Runs the built program with no window system named but for the
// variables given, standard error joined to standard output.
StartRun RunProgram(const std::string& environment, const std::string& arguments)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment
        + " '" TARNWICK_PATH "' " + arguments + " 2>&1";
    StartRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct StartCase {
    const char* label;
    const char* environment;
    const char* arguments;
    int exitStatus;
    const char* outputStart;
    // Somewhere in the output too: Qt's reason, and what to install.
    const char* holds = "";
};

class StartWithoutDisplayTest : public ::testing::TestWithParam<StartCase> {};

// Help and version need no window; a window without a display, or with one
// that does not answer, is one line of error, not Qt's abort.
TEST_P(StartWithoutDisplayTest, AnswersWithoutAborting)
{
    const StartRun run = RunProgram(GetParam().environment, GetParam().arguments);

    EXPECT_EQ(run.exitStatus, GetParam().exitStatus) << run.output;
    EXPECT_TRUE(run.output.starts_with(GetParam().outputStart)) << run.output;
    EXPECT_NE(run.output.find(GetParam().holds), std::string::npos) << run.output;
    if (run.exitStatus != 0) {
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartWithoutDisplayTest,
    ::testing::Values(
        StartCase {"Version", "", "--version", 0, "Tarnwick " TARNWICK_VERSION "\n"},
        StartCase {"Help", "", "x.wav --help", 0, "Usage: Tarnwick [PATH...]\n"},
        StartCase {"HelpAfterOptionsEndedIsAPath", "", "-- --help", 1, "Tarnwick: no display"},
        StartCase {"Window", "", "", 1, "Tarnwick: no display"},
        StartCase {"DisplayNotAnswering", "DISPLAY=:9797", "", 1, "Tarnwick: the window system cannot be opened",
                   ": could not connect to display :9797"},
        StartCase {"NoWaylandCompositor", "XDG_RUNTIME_DIR=/tmp WAYLAND_DISPLAY=tarnwick-none QT_QPA_PLATFORM=wayland",
                   "", 1, "Tarnwick: the window system cannot be opened",
                   ": Failed to create wl_display (No such file or directory)"},
        // A Wayland plugin that is not installed.
        StartCase {"WaylandWithoutItsPlugin", "WAYLAND_DISPLAY=tarnwick-none QT_QPA_PLATFORM=wayland-missing", "", 1,
                   "Tarnwick: the window system cannot be opened", "for Wayland, install the package qt6-wayland"}),
    [](const auto& test) { return std::string(test.param.label); });

} // namespace

} // namespace tarnwick
