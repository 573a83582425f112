/*
 * Asks the system, through the stream's file descriptor, whether it is a terminal and how wide it
 * is.
 */
#include "cli/terminal_width.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace tarnwick {

namespace {

constexpr int kDefaultColumns = 80;

} // namespace

bool IsTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

int TerminalColumns(std::FILE* stream)
{
    winsize size {};
    // The call can succeed and still give 0 columns, when the terminal's size was never set.
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return kDefaultColumns;
    return size.ws_col;
}

} // namespace tarnwick
