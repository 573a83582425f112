#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLocale;

namespace tarnwick {

// The program's own texts are Japanese. They are what it shows for a
// Japanese locale and for a C or POSIX (or unset) one; any other language
// gets their English forms.
bool ShowsOwnTexts(const QLocale& locale);

// Chooses, once at start, the language the texts are shown in. Until it is
// called they are shown as they are.
void SetProgramLanguage(const QLocale& locale);

// A text of the program (UTF-8) in the chosen language. Any other text (a
// path, a name, a text already translated) is returned unchanged.
std::string ProgramText(std::string_view text);
QString ProgramQString(std::string_view text);

// A line of the program that names a path: the path followed by phrase, a
// text of the program whose form with "%1" for the path the catalogue
// holds. Returns the line in the chosen language, the path's bytes kept; a
// line that does not end in phrase is returned unchanged.
std::string ProgramPathLine(std::string_view line, std::string_view phrase);

} // namespace tarnwick
