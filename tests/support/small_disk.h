#pragma once

#include "tests/support/temp_dir.h"

#include <cstddef>
#include <filesystem>

namespace tarnwick {

// A real disk that fills up: a tmpfs of the given size mounted on a fresh
// folder while the object lives. Mounting needs root; where it is refused,
// Mounted() is false.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_folder / name; }

private:
    TempDir m_folder;
    bool m_mounted = false;
};

} // namespace tarnwick
