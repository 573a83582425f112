/*
 * Compares texts byte by byte after lowering ASCII letters, so no locale plays a part. The suffix
 * test applies the same comparison to the last bytes of the text.
 */
#include "engine/base/ascii_text.h"

#include <algorithm>

namespace tarnwick {

int CompareIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int difference =
            AsciiLower(static_cast<unsigned char>(a[i])) - AsciiLower(static_cast<unsigned char>(b[i]));
        if (difference != 0)
            return difference;
    }
    // Reached only when the common part is equal: "ab" against "ABC" gives -1.
    return (a.size() < b.size()) ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size()
        && CompareIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix) == 0;
}

} // namespace tarnwick
