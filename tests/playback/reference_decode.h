#pragma once

#include <string>

// The whole file decoded by a plain ov_read loop (16-bit signed
// little-endian), the yardstick for what the player decodes.
std::string DecodeWithOvRead(const std::string& path);
