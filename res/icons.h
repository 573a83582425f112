#pragma once

#include <string_view>

namespace tarnwick {

constexpr int kProgramIconId = 128;

// The Qt resource path of the icon with the given number; empty when there is none.
std::string_view IconResourcePath(int id);

} // namespace tarnwick
