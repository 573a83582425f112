/*
 * Turns one dropped path into calls of found, either by a depth-first scan of a folder or by a
 * check of a single file's name. Storage is reached only through ListingAccess, and a false from
 * found passes up through each level of the recursion to end the walk.
 */
#include "engine/rows/folder_walk.h"

#include "engine/base/ascii_text.h"
#include "engine/rows/folder_path.h"
#include "engine/wave/wave_reader.h"

#include <algorithm>
#include <vector>

namespace tarnwick {

namespace {

constexpr std::string_view kWavPattern = ".wav";
constexpr std::string_view kDroppedFileEnding = "wav";

class FolderWalk {
public:
    FolderWalk(bool searchSub, const ListingAccess& access, const FoundFile& found)
        : m_searchSub(searchSub)
        , m_access(access)
        , m_found(found)
    {
    }

    bool Scan(const std::string& folder)
    {
        const FolderListing listing = m_access.listFolder(folder);
        // True means "go on": a folder that cannot be listed is skipped without ending the walk.
        if (!listing.listed)
            return true;
        // m_ancestors holds only the folders on the way down to this one, so a link back up stops
        // here, while a folder reached through two separate links is scanned both times.
        if (std::find(m_ancestors.begin(), m_ancestors.end(), listing.identity) != m_ancestors.end())
            return true;
        if (m_searchSub) {
            m_ancestors.push_back(listing.identity);
            for (const FolderEntry& entry : listing.entries) {
                // Returning here leaves the identity pushed, which does no harm because the whole
                // walk ends with it.
                if (entry.kind == EntryKind::Folder && entry.name.front() != '.'
                    && !Scan(folder + entry.name + PathSeparator()))
                    return false;
            }
            m_ancestors.pop_back();
        }
        for (const FolderEntry& entry : listing.entries) {
            if (entry.kind == EntryKind::File && EndsWithIgnoringAsciiCase(entry.name, kWavPattern)
                && !m_found(folder, entry.name))
                return false;
        }
        return true;
    }

private:
    bool m_searchSub;
    const ListingAccess& m_access;
    const FoundFile& m_found;
    std::vector<FileIdentity> m_ancestors;
};

} // namespace

ListingAccess ListingAccess::Real()
{
    return {IsExistingFolder, ListFolder, ProbeWaveFile};
}

bool WalkDroppedPath(const std::string& path, bool searchSub, const ListingAccess& access, const FoundFile& found)
{
    if (access.isFolder(path))
        return FolderWalk(searchSub, access, found).Scan(WithTrailingSeparator(path));

    // Only the last three characters count: "x.WAV" and a file named just
    // "wav" pass, "x.wave" does not.
    const size_t slash = LastSeparator(path);
    // "music/a.wav" splits into "music/" and "a.wav"; a bare "a.wav" gets the folder "./" on
    // POSIX, so folder + name still leads to the same file.
    const std::string folder =
        (slash == std::string::npos) ? std::string {'.', PathSeparator()} : path.substr(0, slash + 1);
    const std::string name = (slash == std::string::npos) ? path : path.substr(slash + 1);
    if (!EndsWithIgnoringAsciiCase(name, kDroppedFileEnding))
        return true;
    return found(folder, name);
}

} // namespace tarnwick
