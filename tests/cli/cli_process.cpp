/*
 * Splits captured program output into lines, for the process runners of both platforms.
 */
#include "tests/cli/cli_process.h"

namespace tarnwick {

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char byte : bytes) {
        if (byte == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += byte;
        }
    }
    // A closing newline leaves nothing over: "a\n\nb\n" gives "a", "" and "b", and empty text
    // gives no lines.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace tarnwick
