#pragma once

#include <filesystem>
#include <string>

namespace tarnwick {

// A path of the program (UTF-8 text, or on Linux the file system's bytes as
// they are) as std::filesystem takes it, and back: std::filesystem reads a
// plain string in the system's code page on Windows, where a Japanese name
// would not survive.
std::filesystem::path NativePath(const std::string& path);
std::string PathText(const std::filesystem::path& path);

} // namespace tarnwick
