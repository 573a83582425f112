/*
 * Adds insertion by binary search, index-based reading and its own mouse handling to QListWidget.
 */
#include "winsys/list_box.h"

#include <QMouseEvent>

namespace tarnwick {

CListBox::CListBox(bool sorted, QWidget* parent)
    : QListWidget(parent)
    , m_sorted(sorted)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int CListBox::AddString(const QString& text)
{
    // index is both the upper bound of the search and the result. Equal texts move low past them,
    // so a new one goes last among its equals: "b" into "a", "B", "c" lands at 2.
    int index = count();
    if (m_sorted) {
        int low = 0;
        while (low < index) {
            const int middle = (low + index) / 2;
            if (QString::compare(item(middle)->text(), text, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                index = middle;
        }
    }
    insertItem(index, text);
    return index;
}

int CListBox::GetCurSel() const
{
    // Reads the selection, not the current row, which can exist with nothing selected.
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QString CListBox::GetText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

void CListBox::mousePressEvent(QMouseEvent* event)
{
    if (indexAt(event->position().toPoint()).isValid()) {
        QListWidget::mousePressEvent(event);
        return;
    }
    // The base class would clear the selection here, so a blank click only takes the focus.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class goes first, so slots run after the list has handled the click.
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

} // namespace tarnwick
