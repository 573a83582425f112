/*
 * Checks UTF-8 by decoding it, and turns Windows-1252 into UTF-8 by finding each byte's character
 * and writing that out with AppendUtf8. Neither needs a system call or keeps state.
 */
#include "engine/base/text_encoding.h"

#include <algorithm>
#include <cstdint>

namespace tarnwick {

namespace {

// The characters of 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
constexpr char16_t kWindows1252High[32] {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each char16_t is written as a whole character, so a surrogate must not be passed in. 0xE9
// becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char16_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        uint32_t character = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The leading one bits of the first byte give the length, and the mask keeps the bits
        // below them: 0xE3 announces three bytes and contributes 3.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            character = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            character = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            character = lead & 0x07u;
        } else {
            return false;
        }
        // Keeps the loop below inside the text; a character cut off at the end makes the whole
        // text invalid.
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            character = (character << 6) | (next & 0x3Fu);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        constexpr uint32_t kLeast[] {0, 0, 0x80, 0x800, 0x10000};
        // kLeast is indexed by the length. 0xC0 0xAF decodes to 0x2F, less than the 0x80 a
        // two-byte character must reach, and is refused.
        if (character < kLeast[length] || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // From 0xA0 on, and below 0x80, the byte's value is already the character's number.
        AppendUtf8(out, value >= 0x80 && value < 0xA0 ? kWindows1252High[value - 0x80] : char16_t {value});
    }
    return out;
}

} // namespace tarnwick
