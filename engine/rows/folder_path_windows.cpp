/*
 * Supplies the separators and the folder test for Windows, with system errors turned into errno
 * values.
 */
#include "engine/base/utf16_windows.h"
#include "engine/rows/folder_path.h"

#include <cerrno>

#include <windows.h>

namespace tarnwick {

char PathSeparator()
{
    return '\\';
}

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

int FolderError(const std::string& path)
{
    // Answered before the system is asked, so that an empty text gives ENOENT here too.
    if (path.empty())
        return ENOENT;
    const DWORD attributes = ::GetFileAttributesW(WideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ErrnoOfWindowsError(::GetLastError());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
}

} // namespace tarnwick
