#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnwick {

// The fuzzer's bytes as a file with a path, kept in memory (memfd), so that
// the code under test opens it as it would open a file on disk.
class FuzzInputFile {
public:
    FuzzInputFile(const uint8_t* data, std::size_t size);
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    const std::string& path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace tarnwick
