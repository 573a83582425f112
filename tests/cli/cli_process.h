#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct CliRun {
    int exitStatus = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
    // Standard error as written, line ends and terminal controls included.
    std::string errText;
};

enum class ErrorStream { File, Terminal };

// Runs the built tarnwick-cli with the arguments in the folder given and
// waits for it; standard output and error are split into lines. Standard
// output is a file; standard error a file or a pseudo-terminal.
CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
              ErrorStream errorStream = ErrorStream::File);

// Starts the built tarnwick-cli in the folder given (its streams go
// nowhere), sends it the signal once ready() holds, and returns how it
// ended, as a wait status.
int InterruptCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 const std::function<bool()>& ready, int signal);
