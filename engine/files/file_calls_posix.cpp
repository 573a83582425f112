/*
 * Does the file calls through POSIX, mostly one system call each, whose errno is left as it is for
 * the caller.
 */
#include "engine/files/file_calls.h"

#include <cerrno>
#include <cstdio>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

TargetState StateOfTarget(const std::string& path, ExistingFile& existing)
{
    struct stat status {};
    // Only ENOENT counts as missing; a folder that may not be searched, for example, gives EACCES
    // and is a refusal.
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? TargetState::Missing : TargetState::Refused;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return TargetState::Refused;
    }
    existing = {status.st_mode, status.st_uid, status.st_gid};
    // AT_EACCESS asks for the effective user, the one a later open is judged by, not the real one.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? TargetState::Writable : TargetState::Refused;
}

// A replacement keeps the target's permissions, as truncating it would, and
// its owner where this user may give one (root); for others that part fails,
// as it should.
void KeepWhatTheTargetHad(int fd, const ExistingFile& existing)
{
    // The owner goes first, since fchown can clear the set-user-ID and set-group-ID bits that
    // fchmod then puts back.
    std::ignore = ::fchown(fd, existing.owner, existing.group);
    ::fchmod(fd, existing.mode & 07777);
}

int CreateNewFile(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int OpenInPlace(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
}

void CloseDescriptor(int fd)
{
    ::close(fd);
}

bool SyncDescriptor(int fd)
{
    return ::fsync(fd) == 0;
}

bool PutInPlace(const std::string& from, const std::string& to)
{
    // rename swaps the name in one step, but only within one file system.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool MayCreateFilesIn(const std::string& folder)
{
    // Making a new name takes both write and search permission on the folder.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace tarnwick
