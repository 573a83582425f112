/*
 * Marks a folder by dating its last write twenty years back, and recognises a later change by a
 * newer time.
 */
#include "tests/support/temp_dir.h"

#include <chrono>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// Long ago, as the folder's own clock counts.
fs::file_time_type LongAgo()
{
    return fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20);
}

} // namespace

void MarkFolderUntouched(const fs::path& folder)
{
    fs::last_write_time(folder, LongAgo());
}

bool FolderWasTouched(const fs::path& folder)
{
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(folder, error);
    // The hour absorbs rounding of the stored time and small clock shifts; an unreadable time
    // counts as touched.
    return error || written > LongAgo() + std::chrono::hours(1);
}

} // namespace tarnwick
