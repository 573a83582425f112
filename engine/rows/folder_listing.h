#pragma once

#include <cstdint>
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

// Which folder it is (device and inode, or volume and file index), which
// tells whether a scan has already entered it further up (a link, a
// junction or a bind mount can lead back to an ancestor).
struct FolderIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

struct FolderListing {
    bool listed = false;
    FolderIdentity identity;
    // Sorted by name ignoring ASCII case, then bytewise, so that the order
    // does not depend on the file system. "." and ".." are left out.
    std::vector<FolderEntry> entries;
};

// Lists the entries of a folder; listed stays false when it cannot be read.
FolderListing ListFolder(const std::string& folder);

// In name order ignoring ASCII case, then bytewise, as a listing keeps them.
void SortFolderEntries(std::vector<FolderEntry>& entries);

} // namespace tarnwick
