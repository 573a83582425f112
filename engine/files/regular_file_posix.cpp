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

namespace {

FileIdentity IdentityOfStatus(const struct stat& status)
{
    return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

} // namespace

std::optional<FileIdentity> IdentityOf(std::FILE* file)
{
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<int64_t> LengthOf(std::FILE* file)
{
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return std::nullopt;
    return static_cast<int64_t>(status.st_size);
}

bool IsRegularFileAt(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace tarnwick
