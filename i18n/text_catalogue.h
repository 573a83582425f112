#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The program's own texts are Japanese; their English forms come from
// i18n/tarnwick_en.ts, built into the program as a table.
enum class TextLanguage { Own, English };

// Chooses, once at start, the language the texts are shown in. Until it is
// called they are shown as they are.
void SetTextLanguage(TextLanguage language);

// A text of the program (UTF-8) in the chosen language. Any other text (a
// path, a name, a text already translated) is returned unchanged.
std::string ProgramText(std::string_view text);

// A text of the program holding %1, %2, ... (up to %9), in the chosen
// language, each placeholder replaced by its argument as it is (an argument
// holding "%2" stays so).
std::string ProgramText(std::string_view text, std::initializer_list<std::string_view> arguments);
std::string ProgramText(std::string_view text, const std::vector<std::string>& arguments);

// A line of the program that names a path: the path followed by phrase, a
// text of the program whose form with "%1" for the path the catalogue
// holds. Returns the line in the chosen language, the path's bytes kept; a
// line that does not end in phrase is returned unchanged.
std::string ProgramPathLine(std::string_view line, std::string_view phrase);

} // namespace tarnwick
