#include "tests/cli/cli_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// Ctrl-C ends the run as Windows ends a program on Ctrl-C, the output in
// flight removed; run again with --skip-existing, it goes on where it
// stopped. Ctrl-Break takes the same way, but Wine delivers it to no
// program of a console; and it gives a console only to a program started on
// a terminal. The console's own code page comes back at either end.
TEST_F(CliTest, CtrlCStopsLeavingNoTemporaryFilesAndTheRunIsResumed)
{
    // Run only where script(1) gives it a console (see CMakeLists.txt).
    ASSERT_NE(::GetConsoleWindow(), nullptr) << "no console to send Ctrl-C through";
    WriteLongInputs();
    fs::copy_file(dir / "in/a.wav", dir / "long/a.wav");
    constexpr UINT kConsoleCodePage = 437;
    ASSERT_TRUE(::SetConsoleOutputCP(kConsoleCodePage));

    const int status =
        InterruptCli({"-j", "1", "-o", "out", "long"}, dir.path(),
                     [this] { return OutputBeingWritten() && fs::exists(dir / "out/a.ogg"); }, {CTRL_C_EVENT});

    EXPECT_EQ(static_cast<DWORD>(status), static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    ASSERT_EQ(EntryNames(dir / "out"), std::vector<std::string> {"a.ogg"});
    EXPECT_EQ(::GetConsoleOutputCP(), kConsoleCodePage);
    const CliRun again = Run({"--skip-existing", "-o", "out", "long"});
    EXPECT_EQ(again.exitStatus, 0);
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"a.ogg", "x.ogg", "y.ogg"}));
    EXPECT_EQ(::GetConsoleOutputCP(), kConsoleCodePage);
}

// Windows raises no signal when the reader of standard output goes: the run
// ends with status 1 at its first line, the file in flight removed, the
// finished ones kept.
TEST_F(CliTest, BrokenPipeLeavesNoTemporaryFiles)
{
    WriteLongInputs();
    const CliRun run = Run({"-j", "2", "-o", "out", "long"}, {.outputStream = OutputStream::ClosedPipe});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_FALSE(OutputBeingWritten());
}

// Lists of paths as Windows' own tools write them, lines ended by CR LF, and
// names ended by NUL.
TEST_F(CliTest, PathsFromStandardInputWithWindowsLineEnds)
{
    const CliRun lines = Run({"-l", "-", In("c.wav")}, {.input = In("a.wav") + "\r\n\r\n" + In("sub") + "\r\n"});
    const CliRun nul = Run({"--null", "-"}, {.input = In("a.wav") + '\0' + In("c.wav")});

    EXPECT_EQ(lines.exitStatus, 0);
    EXPECT_EQ(ListedNames(lines), (std::vector<std::string> {"a.wav", "d.wav", "c.wav"}));
    EXPECT_EQ(nul.exitStatus, 0);
    EXPECT_EQ(nul.outText, In("a.ogg") + '\0' + In("c.ogg") + '\0');
}

} // namespace

} // namespace tarnwick
