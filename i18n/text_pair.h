#pragma once

#include <string_view>

namespace tarnwick {

// A text of the program (UTF-8) and its English form.
struct TextPair {
    std::string_view source;
    std::string_view english;
};

} // namespace tarnwick
