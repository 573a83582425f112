#pragma once

#include <string_view>

namespace tarnwick {

// Comparisons that ignore the case of ASCII letters only. Bytes of multibyte
// UTF-8 characters are compared as they are, so such characters order after
// every single-byte one.

constexpr unsigned char AsciiLower(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Negative, zero or positive as a orders before, equal to or after b; a text
// that is the beginning of the other is the smaller.
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b);

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);

} // namespace tarnwick
