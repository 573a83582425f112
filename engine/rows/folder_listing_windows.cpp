#include "engine/base/utf16_windows.h"
#include "engine/rows/folder_listing.h"
#include "engine/rows/folder_path.h"

#include <memory>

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

} // namespace

FolderListing ListFolder(const std::string& folder)
{
    FolderListing listing;
    // The folder the path finally leads to, links and junctions followed.
    const std::optional<FileIdentity> identity = IdentityAt(folder);
    if (!identity)
        return listing;
    listing.identity = *identity;
    WIN32_FIND_DATAW entry {};
    const std::wstring pattern = WideOf(WithTrailingSeparator(folder) + "*");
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
