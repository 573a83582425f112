#include "engine/rows/folder_path.h"

#include <cerrno>

#include <sys/stat.h>

namespace tarnwick {

int FolderError(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

} // namespace tarnwick
