/*
 * Reads a folder through one open directory stream: its identity is taken first, then each entry
 * is classified, and the entries are sorted last. The listed flag turns true only at the end, so
 * an early return leaves it false when the folder cannot be opened or examined.
 */
#include "engine/rows/folder_listing.h"

#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace tarnwick {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

EntryKind KindOfMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return S_ISREG(mode) ? EntryKind::File : EntryKind::Other;
}

// Links are resolved here: a link to a WAV file counts as a file and a link
// to a folder as a folder, as Windows enters linked folders.
EntryKind KindOfEntry(int dirFd, const dirent& entry)
{
    // The type in the entry spares a system call; only links and entries of unknown type need the
    // fstatat below.
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    struct stat status {};
    // Flags of 0 follow links, so a dangling link fails here and becomes Other. The name is looked
    // up relative to dirFd, not the current directory.
    if (::fstatat(dirFd, entry.d_name, &status, 0) != 0)
        return EntryKind::Other;
    return KindOfMode(status.st_mode);
}

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

FolderListing ListFolder(const std::string& folder)
{
    FolderListing listing;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return listing;
    // The descriptor still belongs to the stream, whose closedir closes it.
    const int dirFd = ::dirfd(dir.get());
    struct stat status {};
    if (::fstat(dirFd, &status) != 0)
        return listing;
    listing.identity = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};

    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsDotOrDotDot(entry->d_name))
            listing.entries.push_back({entry->d_name, KindOfEntry(dirFd, *entry)});
    }
    SortFolderEntries(listing.entries);
    listing.listed = true;
    return listing;
}

} // namespace tarnwick
