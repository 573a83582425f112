#include "engine/rows/folder_path.h"

#include <cerrno>

#include <sys/stat.h>

namespace tarnwick {

bool IsExistingFolder(const std::string& path)
{
    return FolderError(path) == 0;
}

int FolderError(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

std::string WithTrailingSlash(const std::string& folder)
{
    return (!folder.empty() && folder.back() == '/') ? folder : folder + '/';
}

} // namespace tarnwick
