/*
 * Opens regular files only and reads them whole, looking at the type through the descriptor, so
 * that the file checked is the one then read.
 */
#include "engine/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FilePtr OpenRegularFileForReading(const std::string& path)
{
    // O_NONBLOCK only so that the open itself cannot wait on a pipe; it is
    // cleared again before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    // fdopen takes the descriptor over only on success; after a failure it is still ours to close.
    if (file == nullptr)
        ::close(fd);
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
    // fread gives 0 both at the end and on an error, and only ferror tells them apart.
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}
