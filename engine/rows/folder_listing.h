#pragma once

#include "engine/files/regular_file.h"

#include <string>
#include <vector>

namespace tarnwick {

enum class EntryKind {
    Folder, // a folder, or a symbolic link to one
    File, // a regular file, or a symbolic link to one
    Other, // pipes, devices, sockets, dangling links
};

struct FolderEntry {
    std::string name;
    EntryKind kind;
};

struct FolderListing {
    bool listed = false;
    // Which folder it is, which tells whether a scan has already entered it
    // further up (a link, a junction or a bind mount can lead back to an
    // ancestor).
    FileIdentity identity;
    // Sorted by name ignoring ASCII case, then bytewise, so that the order
    // does not depend on the file system. "." and ".." are left out.
    std::vector<FolderEntry> entries;
};

// Lists the entries of a folder; listed stays false when it cannot be read.
FolderListing ListFolder(const std::string& folder);

// In name order ignoring ASCII case, then bytewise, as a listing keeps them.
void SortFolderEntries(std::vector<FolderEntry>& entries);

} // namespace tarnwick
