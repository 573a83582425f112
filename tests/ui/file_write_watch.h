#pragma once

#include <string>

namespace tarnwick {

// Counts, through inotify, how often a file is written: each write that
// closes the file or renames a new file over it counts once. Counted from
// construction until Count() is called.
class FileWriteWatch {
public:
    explicit FileWriteWatch(const std::string& path);
    ~FileWriteWatch();
    FileWriteWatch(const FileWriteWatch&) = delete;
    FileWriteWatch& operator=(const FileWriteWatch&) = delete;

    // -1 when the folder could not be watched.
    int Count();

private:
    std::string m_name;
    int m_fd = -1;
    int m_count = 0;
};

} // namespace tarnwick
