#pragma once

#include "engine/rows/file_row_listener.h"
#include "engine/wave/wave_header.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tarnwick {

enum FileColumn : int {
    kColumnName,
    kColumnRate,
    kColumnBits,
    kColumnChannels,
    kColumnSize,
    kColumnFolder,
    kColumnCount,
};

// One row of the source file list: the texts it shows, one per column, and
// where the listing found it.
struct FileRow {
    std::array<std::string, kColumnCount> texts;
    // How much of the folder's text is the dropped (or named) folder whose
    // listing found the file, its trailing "/" included; 0 for a file
    // dropped or named by itself.
    std::size_t droppedFolderLength = 0;

    const std::string& Name() const { return texts[kColumnName]; }
    // Always ends in "/", so that folder + name is the input path.
    const std::string& Folder() const { return texts[kColumnFolder]; }
    std::string InputPath() const { return Folder() + Name(); }
    std::string DroppedFolder() const { return Folder().substr(0, droppedFolderLength); }
};

// The row of a probed file: the header's facts as the list shows them.
FileRow MakeFileRow(const std::string& folder, const std::string& name, const WaveHeader& header);

// The rows of the source file list in display order, without any view:
// appending what a listing found, ordering by a column, and deleting.
class FileRowModel {
public:
    static constexpr int kSortSlots = 32;

    // At most one listener; nullptr detaches it.
    void SetListener(FileRowListener* listener) { m_listener = listener; }

    size_t RowCount() const { return m_rows.size(); }
    const FileRow& Row(size_t index) const { return m_rows[index]; }
    const std::vector<FileRow>& Rows() const { return m_rows; }

    // Appends the rows at the end, in their order; returns their number.
    size_t Append(std::vector<FileRow>&& rows);

    // Header click: flips the column's direction (1 ascending, 0
    // descending; each starts at 1, so the first click sorts descending)
    // and sorts by it. Rows that compare equal keep their order. Returns
    // false for a column that does not exist.
    bool OnColumnClick(int column);
    int SortDirection(int column) const { return m_sortDirections.at(static_cast<size_t>(column)); }
    // Text order of the two rows in the last clicked column, ignoring ASCII
    // case, negated when that column is descending.
    int CompareRows(const FileRow& a, const FileRow& b) const;

    bool DeleteRow(size_t index);
    // Indices out of range or given twice are ignored. Returns the number
    // of rows deleted.
    size_t DeleteSelected(const std::vector<size_t>& selected);
    void ClearAll();

private:
    FileRowListener& Listener() const;

    std::array<int, kSortSlots> m_sortDirections = MakeInitialDirections();
    int m_sortColumn = 0;
    std::vector<FileRow> m_rows;
    FileRowListener* m_listener = nullptr;

    static constexpr std::array<int, kSortSlots> MakeInitialDirections()
    {
        std::array<int, kSortSlots> directions {};
        directions.fill(1);
        return directions;
    }
};

} // namespace tarnwick
