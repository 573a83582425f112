/*
 * Sets up a tree view as a flat report list and hands each command on to the FileRowModel inside
 * m_model. Drops, header clicks and deletions change the rows there, and the model's signals then
 * refresh the view, so nothing here repaints or keeps a second copy of the rows.
 */
#include "ui/file_list_ctrl.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "ui/file_list_columns.h"
#include "ui/file_row_table_model.h"
#include "ui/grid_line_delegate.h"

CFileListCtrl::CFileListCtrl(QWidget* parent) : UrlDropTarget<QTreeView>(parent), m_model(new FileRowTableModel(this))
{
    setModel(m_model);
    setItemDelegate(new GridLineDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own sorting stays off because OnColumnClick has the row model sort itself.
    setSortingEnabled(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    QHeaderView* columns = header();
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setSectionsClickable(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header has sections to size only because setModel came first.
    for (int column = 0; column < kColumnCount; ++column)
        columns->resizeSection(column, kFileListColumns[static_cast<size_t>(column)].width);
    connect(columns, &QHeaderView::sectionClicked, this, &CFileListCtrl::OnColumnClick);

    // Drags arrive at the viewport, the part under the pointer.
    viewport()->setAcceptDrops(true);
}

void CFileListCtrl::SetSearchSub(bool searchSub)
{
    m_model->Rows().SetSearchSub(searchSub);
}

const std::vector<FileRow>& CFileListCtrl::Rows() const
{
    return m_model->Rows().Rows();
}

void CFileListCtrl::DeleteSelected()
{
    std::vector<size_t> selected;
    // One index comes for each fully selected row, in selection order, which need not be row
    // order.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        selected.push_back(static_cast<size_t>(index.row()));
    m_model->Rows().DeleteSelected(selected);
}

void CFileListCtrl::ClearAll()
{
    m_model->Rows().ClearAll();
}

void CFileListCtrl::OnDropFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        m_model->Rows().AddDroppedPath(path);
}

void CFileListCtrl::OnColumnClick(int column)
{
    m_model->Rows().OnColumnClick(column);
}

void CFileListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        DeleteSelected();
    // The key goes on to the view in every case, Delete included.
    QTreeView::keyPressEvent(event);
}
