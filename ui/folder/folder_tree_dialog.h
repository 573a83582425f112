#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QSortFilterProxyModel;
class QTreeView;

namespace tarnwick {

// The modal folder chooser: a tree of folders whose top is the root folder
// (the whole file system from "/" when the root is empty), a status line
// with the full path of the selected folder, OK and Cancel.
class FolderTreeDialog : public QDialog {
    Q_OBJECT
public:
    FolderTreeDialog(const QString& rootFolder, const QString& title, QWidget* owner);

    // Selects the folder when the tree shows it; false when it does not.
    bool SelectFolder(const QString& path);
    // The selected folder's full path; empty when nothing is selected.
    QString SelectedFolder() const;

private:
    void OnSelectionChanged();

    QFileSystemModel* m_model;
    QSortFilterProxyModel* m_filter;
    QTreeView* m_tree;
    QLabel* m_status;
};

} // namespace tarnwick
