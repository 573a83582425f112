#pragma once

#include "engine/rows/file_listing.h"
#include "engine/rows/file_rows.h"
#include "ui/widgets/url_drop_target.h"

#include <QTreeView>

#include <string>
#include <vector>

namespace tarnwick {

class BackgroundListing;
class FileRowTableModel;

// The source file list: a report view of the rows that dropped WAV files
// and folders add. Its context menu, Ctrl+O (files) and Ctrl+Shift+O (a
// folder), pressed anywhere in its window, add what is chosen in the
// desktop's file chooser, as a drop of it would. What is added is listed
// beside the window, its rows appended as they are found. A header click
// sorts by that column (first click descending); the Delete key deletes the
// selected rows.
class CFileListCtrl : public UrlDropTarget<QTreeView> {
    Q_OBJECT
public:
    explicit CFileListCtrl(QWidget* parent = nullptr);

    // When set, a dropped folder is searched with its subfolders.
    void SetSearchSub(bool searchSub);

    // The rows in display order.
    const std::vector<FileRow>& Rows() const;

    // Adds the paths (file-system bytes) in order, as a drop of them would:
    // they are listed after those added before. One that cannot be read is
    // told to unreadable, when given.
    void AddPaths(const std::vector<std::string>& paths, UnreadablePathHandler unreadable = {});
    void DeleteSelected();
    // Also stops the listing.
    void ClearAll();

    BackgroundListing& Listing() const { return *m_listing; }
    // What the listings read storage through; before the first is added.
    void SetListingAccess(ListingAccess access);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDropFiles(const std::vector<std::string>& paths) override;
    void OnColumnClick(int column);
    void OnAddFiles();
    void OnAddFolder();

    FileRowTableModel* m_model;
    BackgroundListing* m_listing;
    bool m_bSearchSub = false;
};

} // namespace tarnwick
