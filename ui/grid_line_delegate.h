#pragma once

#include <QStyledItemDelegate>

// Draws each cell as usual and then its right and bottom edges, so a
// report view shows grid lines between rows and columns.
class GridLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
