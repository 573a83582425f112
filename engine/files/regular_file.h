#pragma once

#include <cstdint>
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

// Which file (or folder) it is, whatever path led to it (device and inode,
// or volume and file index): two opens of the same file give the same
// identity.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(std::FILE* file);
// The same for what the path leads to, links followed, a folder included.
std::optional<FileIdentity> IdentityAt(const std::string& path);

// The length of an open file in bytes.
std::optional<int64_t> LengthOf(std::FILE* file);

// Whether a regular file (or a link to one) is at path.
bool IsRegularFileAt(const std::string& path);

} // namespace tarnwick
