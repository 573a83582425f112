/*
 * Path helpers common to all systems, built on the separator and folder tests that each system
 * supplies.
 */
#include "engine/rows/folder_path.h"

namespace tarnwick {

bool IsExistingFolder(const std::string& path)
{
    return FolderError(path) == 0;
}

std::size_t LastSeparator(const std::string& path)
{
    // i stays one past the index it tests, so the unsigned counter can stop at 0.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1]))
            return i - 1;
    }
    return std::string::npos;
}

std::string WithTrailingSeparator(const std::string& folder)
{
    return (!folder.empty() && IsPathSeparator(folder.back())) ? folder : folder + PathSeparator();
}

} // namespace tarnwick
