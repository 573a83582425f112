#pragma once

#include <cstdio>
#include <string>

// Opens a regular file for reading, as std::fopen(path, "rb") would; nullptr
// for anything else. A pipe named like a sound would block the open until
// some writer came, a device would never end, and a folder opens on Linux
// but reads nothing.
std::FILE* OpenRegularFile(const std::string& path);
