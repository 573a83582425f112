/*
 * Builds the list's rows from wave headers and edits the model's row vector, putting each edit
 * between a pair of listener calls. Appending, removing one row and sorting report exact
 * positions, while removing a selection or clearing reports a reset. Sorting happens only on a
 * column click, so rows appended later stay at the end until the next one.
 */
#include "engine/rows/file_rows.h"

#include "engine/base/ascii_text.h"

#include <algorithm>
#include <numeric>

namespace tarnwick {

namespace {

// Ignores each notification, so that the model can tell a listener without first testing whether
// one is set.
class NoListener final : public FileRowListener {
public:
    void RowsAboutToBeInserted(size_t, size_t) override {}
    void RowsInserted() override {}
    void RowsAboutToBeRemoved(size_t, size_t) override {}
    void RowsRemoved() override {}
    void RowsAboutToBeReordered() override {}
    void RowsReordered(const std::vector<size_t>&) override {}
    void RowsAboutToBeReset() override {}
    void RowsReset() override {}
};

} // namespace

FileRow MakeFileRow(const std::string& folder, const std::string& name, const WaveHeader& header)
{
    FileRow row;
    // The figures are stored as decimal text, and it is this text that CompareRows compares.
    row.texts[kColumnName] = name;
    row.texts[kColumnRate] = std::to_string(header.nSamplesPerSec);
    row.texts[kColumnBits] = std::to_string(header.wBitsPerSample);
    row.texts[kColumnChannels] = std::to_string(header.nChannels);
    row.texts[kColumnSize] = std::to_string(header.dataSize);
    row.texts[kColumnFolder] = folder;
    return row;
}

FileRowListener& FileRowModel::Listener() const
{
    static NoListener noListener;
    return m_listener ? *m_listener : noListener;
}

size_t FileRowModel::Append(std::vector<FileRow>&& rows)
{
    if (rows.empty())
        return 0;
    const size_t count = rows.size();
    Listener().RowsAboutToBeInserted(m_rows.size(), count);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    Listener().RowsInserted();
    return count;
}

bool FileRowModel::OnColumnClick(int column)
{
    if (column < 0 || column >= kColumnCount)
        return false;
    int& direction = m_sortDirections[static_cast<size_t>(column)];
    // Each column remembers its own direction, 1 for ascending and 0 for descending, and a click
    // flips it before sorting.
    direction = (direction == 0) ? 1 : 0;
    m_sortColumn = column;

    Listener().RowsAboutToBeReordered();
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t {0});
    // Indices are sorted instead of rows, so that the moves can be reported afterwards. Rows that
    // compare equal keep their present order in both directions, so an earlier sort by another
    // column survives among them.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return CompareRows(m_rows[a], m_rows[b]) < 0; });
    std::vector<FileRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<size_t> newIndexOfOld(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_rows[order[i]]));
        // This inverts the order: if it is 2, 0, 1, old row 2 comes first and the listener gets 1,
        // 2, 0.
        newIndexOfOld[order[i]] = i;
    }
    m_rows = std::move(sorted);
    Listener().RowsReordered(newIndexOfOld);
    return true;
}

int FileRowModel::CompareRows(const FileRow& a, const FileRow& b) const
{
    const size_t column = static_cast<size_t>(m_sortColumn);
    const int order = CompareIgnoringAsciiCase(a.texts[column], b.texts[column]);
    return m_sortDirections[column] != 0 ? order : -order;
}

bool FileRowModel::DeleteRow(size_t index)
{
    if (index >= m_rows.size())
        return false;
    Listener().RowsAboutToBeRemoved(index, 1);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    Listener().RowsRemoved();
    return true;
}

size_t FileRowModel::DeleteSelected(const std::vector<size_t>& selected)
{
    // Marking rows first makes repeated and out-of-range indices harmless: with five rows, a
    // selection of 3, 1, 3, 9 counts two.
    std::vector<bool> doomed(m_rows.size(), false);
    size_t count = 0;
    for (const size_t index : selected) {
        if (index < doomed.size() && !doomed[index]) {
            doomed[index] = true;
            ++count;
        }
    }
    if (count == 0)
        return 0;
    Listener().RowsAboutToBeReset();
    size_t kept = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (doomed[i])
            continue;
        // Kept rows slide down over the doomed ones in a single pass. Until the first gap a row is
        // already in place, and moving it onto itself could lose its texts.
        if (kept != i)
            m_rows[kept] = std::move(m_rows[i]);
        ++kept;
    }
    m_rows.resize(kept);
    Listener().RowsReset();
    return count;
}

void FileRowModel::ClearAll()
{
    Listener().RowsAboutToBeReset();
    m_rows.clear();
    Listener().RowsReset();
}

} // namespace tarnwick
