#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLocale;

// The program's own texts are Japanese. They are what it shows for a
// Japanese locale and for a C or POSIX (or unset) one; any other language
// gets their English forms.
bool ShowsOwnTexts(const QLocale& locale);

// Chooses, once at start, the language the texts are shown in. Until it is
// called they are shown as they are.
void SetProgramLanguage(const QLocale& locale);

// A text of the program (UTF-8) in the chosen language: a text of its own
// whole, or a failed row's log line, whose path keeps its bytes. Any other
// text (a path, a name, a text already translated) is returned unchanged.
std::string ProgramText(std::string_view text);
QString ProgramQString(std::string_view text);
