/*
 * Marks a folder by giving it a fixed old write time through a Windows handle, and recognises a
 * later change by a newer time. Marking throws on failure, while a failed check answers that the
 * folder was touched.
 */
#include "tests/support/temp_dir.h"

#include <stdexcept>

#include <windows.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// The C library sets no time on a folder: the folder is opened as one.
HANDLE OpenFolder(const fs::path& folder, DWORD access)
{
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS; the wide sharing lets
    // others go on using it meanwhile.
    return ::CreateFileW(folder.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// 1 January 2001, in the 100-nanosecond steps since 1601 of FILETIME.
constexpr ULONGLONG kLongAgo = 126227808000000000ULL;

} // namespace

void MarkFolderUntouched(const fs::path& folder)
{
    const HANDLE handle = OpenFolder(folder, FILE_WRITE_ATTRIBUTES);
    // FILETIME holds the 64-bit count as two halves, low one first; the cast drops the upper bits.
    FILETIME time {static_cast<DWORD>(kLongAgo), static_cast<DWORD>(kLongAgo >> 32)};
    const bool set = handle != INVALID_HANDLE_VALUE && ::SetFileTime(handle, nullptr, nullptr, &time);
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    if (!set)
        throw std::runtime_error("the folder's time could not be set");
}

bool FolderWasTouched(const fs::path& folder)
{
    const HANDLE handle = OpenFolder(folder, FILE_READ_ATTRIBUTES);
    FILETIME time {};
    const bool read = handle != INVALID_HANDLE_VALUE && ::GetFileTime(handle, nullptr, nullptr, &time);
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    const ULONGLONG written = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // 3600 seconds of 10,000,000 steps each.
    constexpr ULONGLONG kAnHour = 36000000000ULL;
    return !read || written > kLongAgo + kAnHour;
}

} // namespace tarnwick
