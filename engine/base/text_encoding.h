#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// Text from one encoding into another, through the C library's iconv (the
// names it knows: "UTF-8", "CP932", ...). A byte that cannot be converted
// fails the whole conversion, or becomes replacement when one is given.
std::optional<std::string> ConvertText(const char* to, const char* from, std::string_view input,
                                       std::optional<std::string_view> replacement = std::nullopt);

// Whether the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 text as UTF-8; every byte is a character there (the five
// that code page leaves undefined stand for the C1 controls, as Windows
// reads them).
std::string Windows1252ToUtf8(std::string_view bytes);

} // namespace tarnwick
