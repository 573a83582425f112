/*
 * Watches the file's folder with a non-blocking inotify descriptor, which queues events until
 * Count() drains them and adds those bearing the file's name to a running total.
 */
#include "tests/ui/file_write_watch.h"

#include <cstring>
#include <filesystem>

#include <sys/inotify.h>
#include <unistd.h>

namespace tarnwick {

FileWriteWatch::FileWriteWatch(const std::string& path)
    : m_name(std::filesystem::path(path).filename().string())
    , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The folder is watched, not the file, because a rename puts a new inode under the name and a
    // watch on the old one would miss it.
    if (m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FileWriteWatch::~FileWriteWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int FileWriteWatch::Count()
{
    if (m_fd < 0)
        return -1;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (event->len > 0 && m_name == event->name)
                ++m_count;
            // Events vary in length: len counts the padded name behind the fixed part.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return m_count;
}

} // namespace tarnwick
