#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarnwick {

struct CliRun {
    int exitStatus = -1;
    // The signal that ended the program, 0 when it exited.
    int signal = 0;
    std::vector<std::string> out;
    // Standard output as written.
    std::string outText;
    std::vector<std::string> err;
    // Standard error as written, line ends and terminal controls included.
    std::string errText;
};

enum class ErrorStream { File, Terminal };

// Where standard output goes: a file that is read back, a full disk
// (/dev/full), or a pipe whose reader has gone.
enum class OutputStream { File, Full, ClosedPipe };

struct CliSetup {
    ErrorStream errorStream = ErrorStream::File;
    OutputStream outputStream = OutputStream::File;
    // Read by the program from standard input.
    std::string input {};
    // TERM for the program; unset when empty.
    std::string term {};
    // Ignored when the program starts, as nohup and a shell's background
    // jobs start theirs.
    std::vector<int> ignoredSignals {};
    // Run as the unprivileged user "nobody" when this process is root, so
    // that permission bits apply.
    bool unprivileged = false;
    // When not 0, the most processes and threads the program's user may
    // have (RLIMIT_NPROC); root is not held to it.
    unsigned processLimit = 0;
};

// The text split at each "\n"; a last line without one counts.
std::vector<std::string> Lines(const std::string& bytes);

// Runs the built tarnwick-cli with the arguments in the folder given and
// waits for it; standard output and error are split into lines.
CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
              const CliSetup& setup = {});

// Starts the built tarnwick-cli in the folder given (its streams go
// nowhere), sends it each signal once ready() holds, and returns how it
// ended, as a wait status. On Windows the signals are console events
// (CTRL_C_EVENT, CTRL_BREAK_EVENT) to this console, which the program must
// share, and it returns the exit code.
int InterruptCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 const std::function<bool()>& ready, const std::vector<int>& signals,
                 const std::vector<int>& ignoredSignals = {});

} // namespace tarnwick
