#include "engine/base/utf16_windows.h"
#include "engine/rows/folder_listing.h"

#include <memory>
#include <optional>

#include <windows.h>

namespace tarnwick {

namespace {

struct FindCloser {
    void operator()(HANDLE find) const { ::FindClose(find); }
};

bool IsDotOrDotDot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// A link to a folder and a junction are folders, entered as Windows enters
// them; a link to a file is a file. Devices are neither.
EntryKind KindOf(const WIN32_FIND_DATAW& entry)
{
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return EntryKind::Folder;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        return EntryKind::Other;
    return EntryKind::File;
}

// The folder the path finally leads to, links and junctions followed.
std::optional<FolderIdentity> IdentityOfFolder(const std::wstring& folder)
{
    const HANDLE handle = ::CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FolderIdentity {info.dwVolumeSerialNumber,
                           (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

} // namespace

FolderListing ListFolder(const std::string& folder)
{
    FolderListing listing;
    const std::wstring wide = WideOf(folder);
    const std::optional<FolderIdentity> identity = IdentityOfFolder(wide);
    if (!identity)
        return listing;
    listing.identity = *identity;
    WIN32_FIND_DATAW entry {};
    const std::wstring pattern = wide + (wide.empty() || wide.back() == L'/' || wide.back() == L'\\' ? L"*" : L"\\*");
    const HANDLE first =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (first == INVALID_HANDLE_VALUE) {
        // An empty folder has nothing to find, and is listed.
        listing.listed = ::GetLastError() == ERROR_FILE_NOT_FOUND;
        return listing;
    }
    const std::unique_ptr<void, FindCloser> find(first);
    do {
        if (!IsDotOrDotDot(entry.cFileName))
            listing.entries.push_back({Utf8Of(entry.cFileName), KindOf(entry)});
    } while (::FindNextFileW(first, &entry));
    SortFolderEntries(listing.entries);
    listing.listed = true;
    return listing;
}

} // namespace tarnwick
