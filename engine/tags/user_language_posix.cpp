/*
 * Lets the first non-empty locale variable decide alone: LC_ALL=C with LANG=ja_JP gives false.
 */
#include "engine/tags/info_text.h"

#include <cstdlib>

namespace tarnwick {

bool UserLanguageIsJapanese()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset.
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("ja");
    }
    return false;
}

} // namespace tarnwick
