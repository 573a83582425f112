#include "cli/message_language.h"

#include <cstdlib>
#include <string_view>

namespace tarnwick {

namespace {

// "ja", "ja_JP", "ja_JP.UTF-8", "ja_JP@variant", but not "jam".
bool IsJapanese(std::string_view locale)
{
    return locale.starts_with("ja")
        && (locale.size() == 2 || std::string_view("_.@").find(locale[2]) != std::string_view::npos);
}

} // namespace

TextLanguage CommandLineLanguage()
{
    // Read from the environment as setlocale would, rather than through it,
    // so that the choice holds where the locale is not installed (a
    // minimal container); the system's own reasons stay in the C locale.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return IsJapanese(value) ? TextLanguage::Own : TextLanguage::English;
    }
    return SystemTextLanguage();
}

} // namespace tarnwick
