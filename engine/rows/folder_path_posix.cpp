/*
 * Supplies the separator and the folder test for POSIX.
 */
#include "engine/rows/folder_path.h"

#include <cerrno>

#include <sys/stat.h>

namespace tarnwick {

char PathSeparator()
{
    return '/';
}

bool IsPathSeparator(char c)
{
    return c == '/';
}

int FolderError(const std::string& path)
{
    struct stat status {};
    // stat follows links, so a link to a folder gives 0 and a dangling one ENOENT.
    if (::stat(path.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

} // namespace tarnwick
