/*
 * Turns the program's arguments into pairs of given text and absolute path, and builds a handler
 * that finds the given text again by index. This relies on PathsOf keeping order and count, so
 * that an index means the same entry in both lists.
 */
#include "ui/app/command_line_paths.h"

#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace tarnwick {

std::vector<CommandLinePath> CommandLinePaths(int argc, const char* const* argv)
{
    std::vector<CommandLinePath> paths;
    bool optionsEnded = false;
    // Skips the program's name, so argc must be at least 1.
    for (const std::string_view argument : std::span(argv, static_cast<size_t>(argc)).subspan(1)) {
        // A second "--" is taken as a path.
        if (argument == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (argument.empty())
            continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
        // The overload with an error code does not throw on a failed lookup; the argument then
        // stands in as its own path.
        paths.push_back({std::string(argument), error ? std::string(argument) : absolute.string()});
    }
    return paths;
}

std::vector<std::string> PathsOf(const std::vector<CommandLinePath>& paths)
{
    std::vector<std::string> bytes;
    for (const CommandLinePath& path : paths)
        bytes.push_back(path.path);
    return bytes;
}

UnreadablePathHandler ReportUnreadableCommandLinePaths(const std::vector<CommandLinePath>& paths,
                                                       std::ostream& problems)
{
    // Holds its own copy of the paths but only a reference to the stream, which must outlive the
    // handler.
    return [paths, &problems](size_t index, int reason) {
        // One write, so that the line stays whole.
        problems << "Tarnwick: " + paths[index].given + ": " + std::strerror(reason) + '\n' << std::flush;
    };
}

} // namespace tarnwick
