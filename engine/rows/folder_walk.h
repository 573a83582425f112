#pragma once

#include "engine/rows/folder_listing.h"
#include "engine/wave/wave_header.h"

#include <functional>
#include <optional>
#include <string>

namespace tarnwick {

// What building the list reads of storage: the real calls by default; tests
// and benchmarks put a slow or stuck share in their place.
struct ListingAccess {
    std::function<bool(const std::string& path)> isFolder;
    std::function<FolderListing(const std::string& folder)> listFolder;
    std::function<std::optional<WaveHeader>(const std::string& path)> probe;

    static ListingAccess Real();
};

// Called with each file a walk finds, in the list's order; false ends the
// walk there.
using FoundFile = std::function<bool(const std::string& folder, const std::string& name)>;

// The files a drop of path lists, in the list's order, before any is probed.
// A folder is scanned (with its subfolders when searchSub); a file is kept
// when its name ends in "wav", ignoring case. False when found ended it.
//
// A scanned folder gives its subfolders first (when searching them), each
// completely before the next, then its own "*.wav" files; entries in name
// order ignoring case. Links to folders are entered; folders whose names
// begin with "." are not, nor is a folder that is already being scanned
// further up, so a link to an ancestor ends there. A folder reached through
// two links is scanned twice. A folder that cannot be listed adds nothing.
bool WalkDroppedPath(const std::string& path, bool searchSub, const ListingAccess& access, const FoundFile& found);

} // namespace tarnwick
