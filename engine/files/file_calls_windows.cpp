/*
 * Does the file calls through Win32 and the C runtime, with UTF-8 paths widened first. Win32
 * reports through GetLastError, so those failures are translated into errno before returning,
 * while the runtime's own calls set errno themselves. Callers hold plain descriptors, and the
 * Win32 handle beneath is fetched where a call needs it.
 */
#include "engine/base/utf16_windows.h"
#include "engine/files/file_calls.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace tarnwick {

TargetState StateOfTarget(const std::string& path, ExistingFile& existing)
{
    const DWORD attributes = ::GetFileAttributesW(WideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        errno = ErrnoOfWindowsError(error);
        // A missing folder on the way gives ERROR_PATH_NOT_FOUND instead, and so is refused here
        // already.
        return error == ERROR_FILE_NOT_FOUND ? TargetState::Missing : TargetState::Refused;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        errno = EISDIR;
        return TargetState::Refused;
    }
    // The read-only attribute is what refuses a plain write here.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return TargetState::Refused;
    }
    // The attributes travel in mode; owner and group have no use here and stay 0.
    existing = {attributes, 0, 0};
    return TargetState::Writable;
}

// A replacement keeps the target's attributes (hidden, archive, ...).
void KeepWhatTheTargetHad(int fd, const ExistingFile& existing)
{
    FILE_BASIC_INFO info {};
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    // The structure carries the file's times as well, so it is read first and goes back with only
    // the attributes changed.
    if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info)) {
        info.FileAttributes = existing.mode & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY);
        ::SetFileInformationByHandle(handle, FileBasicInfo, &info, sizeof info);
    }
}

// Shared for deleting: on Ctrl-C the file is removed while a thread still
// writes it, and goes once the program has ended.
int CreateNewFile(const std::string& path)
{
    // CREATE_NEW fails when the name is taken, which keeps an existing file from being opened.
    const HANDLE handle =
        ::CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfWindowsError(::GetLastError());
        return -1;
    }
    // On success the descriptor owns the handle and closing it closes both; only after a failure
    // is the handle still ours to close.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

int OpenInPlace(const std::string& path)
{
    // Without _O_BINARY the runtime would write each 0x0A byte as 0x0D 0x0A and spoil binary data.
    return ::_wopen(WideOf(path).c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
}

void CloseDescriptor(int fd)
{
    ::_close(fd);
}

bool SyncDescriptor(int fd)
{
    if (::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))))
        return true;
    errno = ErrnoOfWindowsError(::GetLastError());
    return false;
}

bool PutInPlace(const std::string& from, const std::string& to)
{
    // MOVEFILE_COPY_ALLOWED is not given, so a move to another volume fails instead of turning
    // into a copy.
    if (::MoveFileExW(WideOf(from).c_str(), WideOf(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = ErrnoOfWindowsError(::GetLastError());
    return false;
}

bool RemoveFile(const std::string& path)
{
    return ::_wunlink(WideOf(path).c_str()) == 0;
}

// MOVEFILE_WRITE_THROUGH has put the name on the disk with the move.
void SyncFolder(const std::string&)
{
}

bool MayCreateFilesIn(const std::string& folder)
{
    const DWORD attributes = ::GetFileAttributesW(WideOf(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace tarnwick
