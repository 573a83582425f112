#include "engine/tags/info_text.h"

#include <windows.h>

namespace tarnwick {

// What a Windows program of this user writes in INFO is its code page's.
bool UserLanguageIsJapanese()
{
    return ::GetACP() == 932 || PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

} // namespace tarnwick
