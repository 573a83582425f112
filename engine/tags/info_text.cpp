/*
 * Converts text of undeclared encoding to UTF-8, trying the strictest reading first.
 */
#include "engine/tags/info_text.h"

#include "engine/base/text_encoding.h"

namespace tarnwick {

std::string InfoTextAsUtf8(std::string_view bytes, bool japanese)
{
    // Without a zero byte find gives npos, and substr takes the whole view.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    if (IsValidUtf8(text))
        return std::string(text);
    if (japanese) {
        if (std::optional<std::string> decoded = ConvertText("UTF-8", "CP932", text))
            return *decoded;
    }
    return Windows1252ToUtf8(text);
}

} // namespace tarnwick
