#pragma once

#include "engine/rows/file_row_listener.h"
#include "engine/rows/file_rows.h"

#include <QAbstractTableModel>

namespace tarnwick {

// Shows the rows of a FileRowModel, which it owns, to a Qt view; every
// change of the rows reaches the view through the listener calls.
class FileRowTableModel : public QAbstractTableModel, private FileRowListener {
    Q_OBJECT
public:
    explicit FileRowTableModel(QObject* parent = nullptr);
    ~FileRowTableModel() override;

    FileRowModel& Rows() { return m_rows; }
    const FileRowModel& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void RowsAboutToBeInserted(size_t first, size_t count) override;
    void RowsInserted() override;
    void RowsAboutToBeRemoved(size_t first, size_t count) override;
    void RowsRemoved() override;
    void RowsAboutToBeReordered() override;
    void RowsReordered(const std::vector<size_t>& newIndexOfOld) override;
    void RowsAboutToBeReset() override;
    void RowsReset() override;

    FileRowModel m_rows;
};

} // namespace tarnwick
