#pragma once

#include <optional>
#include <string>
#include <string_view>

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Whether ReplaceFile could put a file at path: a new file can be created
// in its folder, and path is not a folder nor a file we may not write.
bool CanReplaceFile(const std::string& path);

// Replaces the file at path by bytes: written to a new file in the same
// folder, flushed to disk, then renamed over path. On any failure the old
// file is left as it was and no temporary file remains.
bool ReplaceFile(const std::string& path, std::string_view bytes);
