/*
 * Makes each argument after the program name absolute, tests it for reading, and keeps it or
 * reports it, so one bad path does not stop the rest.
 */
#include "ui/command_line_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace tarnwick {

std::vector<std::string> CommandLinePaths(int argc, const char* const* argv, std::ostream& problems)
{
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string_view argument : std::span(argv, static_cast<size_t>(argc)).subspan(1)) {
        // Only the first "--" is skipped; a second one is taken as a path.
        if (argument == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (argument.empty())
            continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
        // If it cannot be made absolute, the path is tested as given.
        const std::string path = error ? std::string(argument) : absolute.string();
        // AT_EACCESS tests with the effective user and group, as opening the file would.
        if (faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) {
            problems << "Tarnwick: " << argument << ": " << std::strerror(errno) << '\n';
            continue;
        }
        paths.push_back(path);
    }
    return paths;
}

} // namespace tarnwick
