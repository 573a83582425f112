/*
 * Chooses the program's own language for a Japanese Windows display language, otherwise English.
 */
#include "cli/message_language.h"

#include <windows.h>

namespace tarnwick {

TextLanguage SystemTextLanguage()
{
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? TextLanguage::Own : TextLanguage::English;
}

} // namespace tarnwick
