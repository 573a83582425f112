#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CliRun {
    int exitStatus = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// Runs the built tarnwick-cli with the arguments in the folder given and
// waits for it; standard output and error are split into lines. Standard
// error is a file, never a terminal.
CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);
