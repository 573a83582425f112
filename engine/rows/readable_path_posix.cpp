/*
 * Tests readability by an actual open, closed again at once.
 */
#include "engine/rows/readable_path.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tarnwick {

int UnreadableReason(const std::string& path)
{
    // O_CLOEXEC keeps programs started meanwhile from inheriting the descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

} // namespace tarnwick
