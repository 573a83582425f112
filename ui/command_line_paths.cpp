#include "ui/command_line_paths.h"

#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace tarnwick {

std::vector<std::string> CommandLinePaths(int argc, const char* const* argv)
{
    std::vector<std::string> paths;
    for (const std::string_view argument : std::span(argv, static_cast<size_t>(argc)).subspan(1)) {
        if (argument.empty())
            continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
        paths.emplace_back(error ? std::string(argument) : absolute.string());
    }
    return paths;
}

} // namespace tarnwick
