#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace tarnwick {

struct RegularFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using RegularFile = std::unique_ptr<std::FILE, RegularFileCloser>;

// Opens a regular file for reading, as std::fopen(path, "rb") would; nullptr
// for anything else. A pipe named like a sound would block the open until
// some writer came, a device would never end, and a folder opens on Linux
// but reads nothing.
RegularFile OpenRegularFile(const std::string& path);

} // namespace tarnwick
