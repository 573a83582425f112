#include "engine/rows/folder_path.h"

namespace tarnwick {

bool IsExistingFolder(const std::string& path)
{
    return FolderError(path) == 0;
}

std::string WithTrailingSlash(const std::string& folder)
{
    return (!folder.empty() && folder.back() == '/') ? folder : folder + '/';
}

} // namespace tarnwick
