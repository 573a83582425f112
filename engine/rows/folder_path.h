#pragma once

#include <string>

namespace tarnwick {

// True when path names an existing folder (links followed). Relative paths
// are taken from the current directory, which is never changed.
bool IsExistingFolder(const std::string& path);

// 0 when path names an existing folder, otherwise the system's reason
// (ENOTDIR for a file, ENOENT for an empty text).
int FolderError(const std::string& path);

// The folder with one "/" at its end, added only when missing.
std::string WithTrailingSlash(const std::string& folder);

} // namespace tarnwick
