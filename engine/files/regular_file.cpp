#include "engine/files/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

// Takes back the O_NONBLOCK of the open. False, with errno set, where the
// file cannot be read as a regular file.
bool PrepareRegularFile(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode)) {
        // Refused here, not by the system: there is no reason to give.
        errno = 0;
        return false;
    }
    // The open set no other status flag, so clearing them all clears just
    // that one, with one call less per file probed.
    return ::fcntl(fd, F_SETFL, 0) == 0;
}

} // namespace

FilePtr OpenRegularFileForReading(const std::string& path)
{
    // O_NONBLOCK only so that the open itself cannot wait on a pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::FILE* file = PrepareRegularFile(fd) ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        const int reason = errno;
        ::close(fd);
        errno = reason;
    }
    return FilePtr(file);
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    FilePtr file = OpenRegularFileForReading(path);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char block[8192];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
        bytes.append(block, got);
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

} // namespace tarnwick
