#pragma once

#include <string_view>

namespace tarnwick {

constexpr int kCaptionStringId = 1;

// The string-table entry with the given number (UTF-8); empty when there is none.
std::string_view LoadResourceString(int id);

} // namespace tarnwick
