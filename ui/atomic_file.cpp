/*
 * Reads whole files and replaces them so that the path holds either the old content or the new,
 * never a part. ReplaceFile writes and syncs a temporary file, renames it over the target and then
 * syncs the folder. The temporary file lies beside the target because rename() cannot cross file
 * systems. CanReplaceFile tries out the creation step and removes the result.
 */
#include "ui/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "a.ini" has an empty parent path, which could not be opened as a folder.
    return folder.empty() ? std::string(".") : folder;
}

// A new, empty file beside path, opened for writing; its name is in
// tempPath. Returns -1 when none can be made.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath)
{
    const std::filesystem::path target(path);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (std::filesystem::path(FolderOf(path)) /
                    ("." + target.filename().string() + ".tmp" + std::to_string(random() % 1000000)))
                       .string();
        // The creation mode lets the umask decide, as for any new file.
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes open() fail with EEXIST when the name is taken, the one error another
        // random number can cure. Any other error ends the search at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    // write() may take only part of the bytes, so the rest is offered again. A return of 0 counts
    // as failure, or the loop might never end.
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself last through a crash. Failure is not reported, as the file has already
// been replaced by then.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return bytes;
}

bool CanReplaceFile(const std::string& path)
{
    struct stat status {};
    // A path that does not exist passes, since it can still be created. A read-only file has to be
    // refused here because rename() asks for write permission on the folder only.
    if (stat(path.c_str(), &status) == 0 && (S_ISDIR(status.st_mode) || access(path.c_str(), W_OK) != 0))
        return false;
    std::string tempPath;
    const int fd = CreateTemporaryBeside(path, tempPath);
    if (fd < 0)
        return false;
    close(fd);
    unlink(tempPath.c_str());
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes)
{
    std::string tempPath;
    const int fd = CreateTemporaryBeside(path, tempPath);
    if (fd < 0)
        return false;
    struct stat existing {};
    bool ok = true;
    // The rename puts a new file in place, so the old one's permission bits are copied over first.
    if (stat(path.c_str(), &existing) == 0)
        ok = fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes) && fsync(fd) == 0;
    // close() stands first so that it runs even after a failure; its own error counts too.
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}
