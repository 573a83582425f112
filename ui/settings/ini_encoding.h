#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The settings file is kept in code page 932 so that it stays what it
// always was; text that code page cannot hold is kept whole instead, by
// writing the file as UTF-8 behind a byte-order mark.

// The file's bytes as UTF-8: after a byte-order mark they are UTF-8; else
// UTF-8 when they are valid UTF-8 (a file edited by hand), otherwise CP932.
// Bytes valid in neither become U+FFFD, so nothing vanishes unseen.
std::string DecodeIniBytes(std::string_view bytes);

// UTF-8 text as the file's bytes: CP932 when it holds every character and
// reads back unchanged, else UTF-8 behind a byte-order mark.
std::string EncodeIniText(std::string_view text);

} // namespace tarnwick
