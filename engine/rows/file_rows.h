#pragma once

#include "engine/rows/file_row_listener.h"
#include "engine/rows/folder_listing.h"

#include <array>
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

// One row of the source file list: the texts it shows, one per column.
struct FileRow {
    std::array<std::string, kColumnCount> texts;

    const std::string& Name() const { return texts[kColumnName]; }
    // Always ends in "/", so that folder + name is the input path.
    const std::string& Folder() const { return texts[kColumnFolder]; }
    std::string InputPath() const { return Folder() + Name(); }
};

// The rows of the source file list in display order, without any view:
// what dropped paths add, ordering by a column, and deleting.
class FileRowModel {
public:
    static constexpr int kSortSlots = 32;

    // When set, a scanned folder's subfolders are scanned too.
    void SetSearchSub(bool searchSub) { m_bSearchSub = searchSub; }

    // At most one listener; nullptr detaches it.
    void SetListener(FileRowListener* listener) { m_listener = listener; }

    size_t RowCount() const { return m_rows.size(); }
    const FileRow& Row(size_t index) const { return m_rows[index]; }
    const std::vector<FileRow>& Rows() const { return m_rows; }

    // Each returns the number of rows appended at the end.
    // A folder is scanned; a file is kept when its name ends in "wav",
    // ignoring case.
    size_t AddDroppedPath(const std::string& path);
    // folder ends in "/". Subfolders first (when searching them), each
    // completely before the next, then the folder's own "*.wav" files;
    // entries in name order ignoring case. Links to folders are entered;
    // folders whose names begin with "." are not, nor is a folder that is
    // already being scanned further up, so a link to an ancestor ends
    // there. A folder reached through two links is scanned twice. A folder
    // that cannot be listed adds nothing.
    size_t ScanFolder(const std::string& folder);
    size_t ScanWavFiles(const std::string& folder);
    // A file that cannot be opened adds nothing. No duplicate test.
    size_t AddFile(const std::string& folder, const std::string& name);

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
    void ScanFolderInto(const std::string& folder, std::vector<FolderIdentity>& ancestors,
                        std::vector<FileRow>& found) const;
    void AddWavFilesInto(const std::string& folder, const std::vector<FolderEntry>& entries,
                         std::vector<FileRow>& found) const;
    static void AddFileInto(const std::string& folder, const std::string& name, std::vector<FileRow>& found);
    size_t Append(std::vector<FileRow>&& found);
    FileRowListener& Listener() const;

    bool m_bSearchSub = false;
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
