#include "engine/tags/info_text.h"

#include "engine/base/text_encoding.h"

#include <cstdlib>

namespace tarnwick {

bool UserLanguageIsJapanese()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("ja");
    }
    return false;
}

std::string InfoTextAsUtf8(std::string_view bytes, bool japanese)
{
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
