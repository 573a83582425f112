#pragma once

#include <QStyledItemDelegate>

namespace tarnwick {

// Draws each cell as usual and then its right and bottom edges, so a
// report view shows grid lines between rows and columns. Rows are a little
// taller than their text, so the line never covers descenders or underscores.
class GridLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace tarnwick
