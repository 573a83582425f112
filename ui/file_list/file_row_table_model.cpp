/*
 * Passes a FileRowModel to Qt as a flat table: the view reads rows through data(), and m_rows
 * reports its changes through the listener calls, each of which becomes the Qt begin or end call
 * that goes with it. The calls must come in pairs around the change itself, since the view keeps
 * its own selection and layout in step from them.
 */
#include "ui/file_list/file_row_table_model.h"

#include "i18n/program_text.h"
#include "ui/file_list/file_list_columns.h"
#include "winsys/file_system_text.h"

namespace tarnwick {

namespace {

constexpr Qt::Alignment kLeftAligned = Qt::AlignLeft | Qt::AlignVCenter;

int AsRow(size_t index)
{
    return static_cast<int>(index);
}

} // namespace

FileRowTableModel::FileRowTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_rows.SetListener(this);
}

FileRowTableModel::~FileRowTableModel()
{
    // Detached before m_rows is destroyed, so that its end cannot call into a listener that is
    // already being torn down.
    m_rows.SetListener(nullptr);
}

int FileRowTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children; only the invisible root holds the table.
    return parent.isValid() ? 0 : AsRow(m_rows.RowCount());
}

int FileRowTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant FileRowTableModel::data(const QModelIndex& index, int role) const
{
    // Also keeps both subscripts below in range, since it checks row and column against the counts
    // above.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kLeftAligned);
    if (role != Qt::DisplayRole)
        return {};
    // The row itself keeps the file system's bytes.
    const std::string& text = m_rows.Row(static_cast<size_t>(index.row())).texts[static_cast<size_t>(index.column())];
    return OnOneLine(FromFileSystemBytes(text));
}

QVariant FileRowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kLeftAligned);
    if (role != Qt::DisplayRole)
        return {};
    return ProgramQString(kFileListColumns[static_cast<size_t>(section)].title);
}

void FileRowTableModel::RowsAboutToBeInserted(size_t first, size_t count)
{
    // Qt takes the last row inclusively: first 3 and count 2 announce rows 3 to 4. The count must
    // be at least 1.
    beginInsertRows({}, AsRow(first), AsRow(first + count - 1));
}

void FileRowTableModel::RowsInserted()
{
    endInsertRows();
}

void FileRowTableModel::RowsAboutToBeRemoved(size_t first, size_t count)
{
    beginRemoveRows({}, AsRow(first), AsRow(first + count - 1));
}

void FileRowTableModel::RowsRemoved()
{
    endRemoveRows();
}

void FileRowTableModel::RowsAboutToBeReordered()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileRowTableModel::RowsReordered(const std::vector<size_t>& newIndexOfOld)
{
    // Selection and current row move with their rows, as they do when a
    // list view sorts its items.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    // With newIndexOfOld {2, 0, 1}, an index on row 0 moves to row 2 and keeps its column.
    for (const QModelIndex& index : from)
        to.append(index.sibling(AsRow(newIndexOfOld[static_cast<size_t>(index.row())]), index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileRowTableModel::RowsAboutToBeReset()
{
    beginResetModel();
}

void FileRowTableModel::RowsReset()
{
    endResetModel();
}

} // namespace tarnwick
