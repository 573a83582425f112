#include "cli/terminal_width.h"

#include "engine/base/utf8_text.h"

namespace tarnwick {

namespace {

// Columns taken by the character a byte starts: none for the continuation
// bytes of UTF-8.
int ColumnsOfByte(unsigned char byte)
{
    if (IsUtf8ContinuationByte(byte))
        return 0;
    return byte < 0x80 ? 1 : 2;
}

} // namespace

std::string FitToTerminalWidth(const std::string& text, int columns)
{
    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        used += ColumnsOfByte(static_cast<unsigned char>(text[i]));
        // With 5 columns the limit is 4: "abcあ" reaches 5 at the last character and is cut to
        // "abc". Continuation bytes add nothing, so the limit is only crossed at a character's
        // first byte.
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
