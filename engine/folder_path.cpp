/*
 * Tells whether a path leads to a folder, links followed, and ends folder names in a slash: out
 * becomes out/.
 */
#include "engine/folder_path.h"

#include <sys/stat.h>

namespace tarnwick {

bool IsExistingFolder(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string WithTrailingSlash(const std::string& folder)
{
    return (!folder.empty() && folder.back() == '/') ? folder : folder + '/';
}

} // namespace tarnwick
