/*
 * Tests readability by an actual open through Windows, closed again at once.
 */
#include "engine/base/utf16_windows.h"
#include "engine/rows/readable_path.h"

#include <windows.h>

namespace tarnwick {

int UnreadableReason(const std::string& path)
{
    // Full sharing keeps this open from getting in the way of other users of the file;
    // FILE_FLAG_BACKUP_SEMANTICS lets folders be opened as well.
    const HANDLE handle =
        ::CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ErrnoOfWindowsError(::GetLastError());
    ::CloseHandle(handle);
    return 0;
}

} // namespace tarnwick
