#include "playback/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

RegularFile OpenRegularFile(const std::string& path)
{
    // Non-blocking only for the open itself, which would otherwise wait on a
    // pipe; the flag goes again before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
        && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    RegularFile file(regular ? ::fdopen(fd, "rb") : nullptr);
    if (file == nullptr)
        ::close(fd);
    return file;
}

} // namespace tarnwick
