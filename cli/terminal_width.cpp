#include "cli/terminal_width.h"

#include "engine/base/utf8_text.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace tarnwick {

namespace {

constexpr int kDefaultColumns = 80;

// Columns taken by the character a byte starts: none for the continuation
// bytes of UTF-8.
int ColumnsOfByte(unsigned char byte)
{
    if (IsUtf8ContinuationByte(byte))
        return 0;
    return byte < 0x80 ? 1 : 2;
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
        used += ColumnsOfByte(static_cast<unsigned char>(text[i]));
        if (used > columns - 1)
            return text.substr(0, i);
    }
    return text;
}

int TextColumns(const std::string& text)
{
    int used = 0;
    for (const char byte : text)
        used += ColumnsOfByte(static_cast<unsigned char>(byte));
    return used;
}

} // namespace tarnwick
