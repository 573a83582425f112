#pragma once

#include <cstddef>
#include <vector>

namespace tarnwick {

// Told of every change of a FileRowModel, before and after it happens, so
// that a view can keep up (the calls pair up as a Qt item model's do).
class FileRowListener {
public:
    virtual ~FileRowListener() = default;

    // Rows first .. first + count - 1 are being appended.
    virtual void RowsAboutToBeInserted(size_t first, size_t count) = 0;
    virtual void RowsInserted() = 0;
    // Rows first .. first + count - 1 are being removed.
    virtual void RowsAboutToBeRemoved(size_t first, size_t count) = 0;
    virtual void RowsRemoved() = 0;
    // Rows are being reordered; newIndexOfOld[i] is where old row i went.
    virtual void RowsAboutToBeReordered() = 0;
    virtual void RowsReordered(const std::vector<size_t>& newIndexOfOld) = 0;
    // Any other change (several rows removed at once, everything cleared).
    virtual void RowsAboutToBeReset() = 0;
    virtual void RowsReset() = 0;
};

} // namespace tarnwick
