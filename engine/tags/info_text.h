#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Whether the user's language is Japanese: on Linux the first of LC_ALL,
// LC_CTYPE and LANG that is set begins with "ja"; on Windows the user's code
// page is 932 or their language Japanese.
bool UserLanguageIsJapanese();

// The text of a LIST/INFO field as UTF-8. INFO declares no encoding:
// valid UTF-8 is taken as it is; other text is what Windows programs write,
// CP932 for a Japanese user and Windows-1252 for anyone else, and bytes that
// are not CP932 are read as Windows-1252. The text ends at its first zero
// byte, or at the end of the field where it has none.
std::string InfoTextAsUtf8(std::string_view bytes, bool japanese);

} // namespace tarnwick
