#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading, as fopen(path, "rb") would. Folders,
// devices and pipes give nullptr: on Linux fopen succeeds on a folder, and
// opening a pipe would block until some writer appears. On failure errno
// holds the system's reason, or 0 for a file that is not a regular one.
FilePtr OpenRegularFileForReading(const std::string& path);

// The whole content of a regular file, or nothing when it cannot be opened
// as above or a read fails.
std::optional<std::string> ReadWholeFile(const std::string& path);

} // namespace tarnwick
