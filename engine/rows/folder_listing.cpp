/*
 * Puts folder entries into one fixed order, whatever order the system returned them in.
 */
#include "engine/rows/folder_listing.h"

#include "engine/base/ascii_text.h"

#include <algorithm>

namespace tarnwick {

void SortFolderEntries(std::vector<FolderEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int order = CompareIgnoringAsciiCase(a.name, b.name);
        // "a.wav" and "A.wav" tie without case, so bytes decide: "A.wav" comes first.
        return order != 0 ? order < 0 : a.name < b.name;
    });
}

} // namespace tarnwick
