#pragma once

#include "temp_dir.h"

#include <cstddef>
#include <filesystem>

// A real disk that fills up: a tmpfs of the given size mounted on a fresh
// folder while the object lives. Mounting needs root; where it is refused,
// Mounted() is false.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return folder_ / name; }

private:
    TempDir folder_;
    bool mounted_ = false;
};
