#include "engine/base/utf16_windows.h"
#include "engine/files/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tarnwick {

namespace {

HANDLE HandleOf(std::FILE* file)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
}

FileIdentity IdentityOfInformation(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// What the path finally leads to (links and junctions followed, a folder
// through the backup flag), and whether it is on a disk at all.
std::optional<BY_HANDLE_FILE_INFORMATION> InformationAt(const std::string& path, bool& onDisk)
{
    const HANDLE handle = ::CreateFileW(WideOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info {};
    onDisk = ::GetFileType(handle) == FILE_TYPE_DISK;
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return info;
}

} // namespace

FilePtr OpenRegularFileForReading(const std::string& path)
{
    // Shared for writing and deleting as well, as Linux lets any reader be:
    // a file being written by another program still opens.
    const HANDLE handle =
        ::CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfWindowsError(::GetLastError());
        return nullptr;
    }
    // A folder (opened through the backup flag), a device or a pipe is no
    // WAV file; refused here, with no reason of the system's to give.
    BY_HANDLE_FILE_INFORMATION info {};
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(handle);
        errno = 0;
        return nullptr;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = ::_fdopen(fd, "rb");
    if (file == nullptr) {
        const int reason = errno;
        ::_close(fd);
        errno = reason;
    }
    return FilePtr(file);
}

std::optional<FileIdentity> IdentityOf(std::FILE* file)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(HandleOf(file), &info))
        return std::nullopt;
    return IdentityOfInformation(info);
}

std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    bool onDisk = false;
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InformationAt(path, onDisk);
    if (!info)
        return std::nullopt;
    return IdentityOfInformation(*info);
}

std::optional<int64_t> LengthOf(std::FILE* file)
{
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(HandleOf(file), &size))
        return std::nullopt;
    return static_cast<int64_t>(size.QuadPart);
}

bool IsRegularFileAt(const std::string& path)
{
    // Links followed, as stat follows them.
    bool onDisk = false;
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InformationAt(path, onDisk);
    return info && onDisk && !(info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace tarnwick
