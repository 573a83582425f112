#include "cli/terminal_width.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kDefaultColumns = 80;

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

int TerminalColumns(std::FILE* stream)
{
    winsize size {};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return kDefaultColumns;
    return size.ws_col;
}

std::string FitToTerminalWidth(const std::string& text, int columns)
{
    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsContinuationByte(byte))
            continue;
        used += (byte < 0x80) ? 1 : 2;
        if (used > columns - 1)
            return text.substr(0, i);
    }
    return text;
}
