/*
 * Finds a string by a linear search of a compile-time table. TARNWICK_CAPTION_VERSION is joined to
 * the caption by literal concatenation, so it must itself be a string literal.
 */
#include "res/strings.h"

#include <array>
#include <utility>

namespace tarnwick {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 1> kStringTable {{
    {kCaptionStringId, "Tarnwick Ver." TARNWICK_CAPTION_VERSION},
}};

} // namespace

std::string_view LoadResourceString(int id)
{
    for (const auto& [number, text] : kStringTable) {
        if (number == id)
            return text;
    }
    return {};
}

} // namespace tarnwick
