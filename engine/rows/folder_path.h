#pragma once

#include <cstddef>
#include <string>

namespace tarnwick {

// True when path names an existing folder (links followed). Relative paths
// are taken from the current directory, which is never changed.
bool IsExistingFolder(const std::string& path);

// 0 when path names an existing folder, otherwise the system's reason
// (ENOTDIR for a file, ENOENT for an empty text).
int FolderError(const std::string& path);

// The separator this system writes between a folder and what it holds:
// "/", or "\" on Windows, which takes "/" as well.
char PathSeparator();
bool IsPathSeparator(char c);
// Where the last separator of path is, or npos.
std::size_t LastSeparator(const std::string& path);

// The folder with one separator at its end, added only when missing.
std::string WithTrailingSeparator(const std::string& folder);

} // namespace tarnwick
