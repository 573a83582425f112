#pragma once

#include "i18n/text_catalogue.h"

#include <QString>

#include <string_view>

class QLocale;

namespace tarnwick {

// The dialogs show the program's own (Japanese) texts for a Japanese locale
// and for a C or POSIX (or unset) one; any other language gets their
// English forms.
bool ShowsOwnTexts(const QLocale& locale);

// Chooses, once at start, the dialogs' language for the locale.
void SetProgramLanguage(const QLocale& locale);

QString ProgramQString(std::string_view text);

} // namespace tarnwick
