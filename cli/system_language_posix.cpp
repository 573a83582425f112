/*
 * Answers English for the system's language without looking at any locale.
 */
#include "cli/message_language.h"

namespace tarnwick {

TextLanguage SystemTextLanguage()
{
    return TextLanguage::English;
}

} // namespace tarnwick
