#include "engine/rows/file_rows.h"

#include "engine/base/ascii_text.h"
#include "engine/rows/folder_path.h"
#include "engine/wave/wave_reader.h"

#include <algorithm>
#include <numeric>

namespace tarnwick {

namespace {

constexpr std::string_view kWavPattern = ".wav";
constexpr std::string_view kDroppedFileEnding = "wav";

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

FileRowListener& FileRowModel::Listener() const
{
    static NoListener noListener;
    return m_listener ? *m_listener : noListener;
}

size_t FileRowModel::AddDroppedPath(const std::string& path)
{
    if (IsExistingFolder(path))
        return ScanFolder(WithTrailingSlash(path));

    // Only the last three characters count: "x.WAV" and a file named just
    // "wav" pass, "x.wave" does not.
    const size_t slash = path.rfind('/');
    const std::string folder = (slash == std::string::npos) ? "./" : path.substr(0, slash + 1);
    const std::string name = (slash == std::string::npos) ? path : path.substr(slash + 1);
    if (!EndsWithIgnoringAsciiCase(name, kDroppedFileEnding))
        return 0;
    return AddFile(folder, name);
}

size_t FileRowModel::ScanFolder(const std::string& folder)
{
    std::vector<FolderIdentity> ancestors;
    std::vector<FileRow> found;
    ScanFolderInto(folder, ancestors, found);
    return Append(std::move(found));
}

size_t FileRowModel::ScanWavFiles(const std::string& folder)
{
    const FolderListing listing = ListFolder(folder);
    std::vector<FileRow> found;
    AddWavFilesInto(folder, listing.entries, found);
    return Append(std::move(found));
}

size_t FileRowModel::AddFile(const std::string& folder, const std::string& name)
{
    std::vector<FileRow> found;
    AddFileInto(folder, name, found);
    return Append(std::move(found));
}

void FileRowModel::ScanFolderInto(const std::string& folder, std::vector<FolderIdentity>& ancestors,
                                  std::vector<FileRow>& found) const
{
    const FolderListing listing = ListFolder(folder);
    if (!listing.listed)
        return;
    if (std::find(ancestors.begin(), ancestors.end(), listing.identity) != ancestors.end())
        return;
    if (m_bSearchSub) {
        ancestors.push_back(listing.identity);
        for (const FolderEntry& entry : listing.entries) {
            if (entry.kind == EntryKind::Folder && entry.name.front() != '.')
                ScanFolderInto(folder + entry.name + '/', ancestors, found);
        }
        ancestors.pop_back();
    }
    AddWavFilesInto(folder, listing.entries, found);
}

void FileRowModel::AddWavFilesInto(const std::string& folder, const std::vector<FolderEntry>& entries,
                                   std::vector<FileRow>& found) const
{
    for (const FolderEntry& entry : entries) {
        if (entry.kind == EntryKind::File && EndsWithIgnoringAsciiCase(entry.name, kWavPattern))
            AddFileInto(folder, entry.name, found);
    }
}

void FileRowModel::AddFileInto(const std::string& folder, const std::string& name, std::vector<FileRow>& found)
{
    const std::optional<WaveHeader> header = ProbeWaveFile(folder + name);
    if (!header)
        return;
    FileRow& row = found.emplace_back();
    row.texts[kColumnName] = name;
    row.texts[kColumnRate] = std::to_string(header->nSamplesPerSec);
    row.texts[kColumnBits] = std::to_string(header->wBitsPerSample);
    row.texts[kColumnChannels] = std::to_string(header->nChannels);
    row.texts[kColumnSize] = std::to_string(header->dataSize);
    row.texts[kColumnFolder] = folder;
}

size_t FileRowModel::Append(std::vector<FileRow>&& found)
{
    if (found.empty())
        return 0;
    const size_t count = found.size();
    Listener().RowsAboutToBeInserted(m_rows.size(), count);
    m_rows.insert(m_rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    Listener().RowsInserted();
    return count;
}

bool FileRowModel::OnColumnClick(int column)
{
    if (column < 0 || column >= kColumnCount)
        return false;
    int& direction = m_sortDirections[static_cast<size_t>(column)];
    direction = (direction == 0) ? 1 : 0;
    m_sortColumn = column;

    Listener().RowsAboutToBeReordered();
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t {0});
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return CompareRows(m_rows[a], m_rows[b]) < 0; });
    std::vector<FileRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<size_t> newIndexOfOld(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_rows[order[i]]));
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
