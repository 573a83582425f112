#pragma once

#include <QTreeView>

#include <vector>

#include "engine/file_rows.h"
#include "ui/url_drop_target.h"

class FileRowTableModel;

// The source file list: a report view of the rows that dropped WAV files
// and folders add. A header click sorts by that column (first click
// descending); the Delete key deletes the selected rows.
class CFileListCtrl : public UrlDropTarget<QTreeView> {
    Q_OBJECT
public:
    explicit CFileListCtrl(QWidget* parent = nullptr);

    // When set, a dropped folder is searched with its subfolders.
    void SetSearchSub(bool searchSub);

    // The rows in display order.
    const std::vector<FileRow>& Rows() const;

    void DeleteSelected();
    void ClearAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDropFiles(const std::vector<std::string>& paths) override;
    void OnColumnClick(int column);

    FileRowTableModel* m_model;
};
