#pragma once

#include "engine/batch/batch.h"
#include "engine/rows/file_listing.h"
#include "ui/settings/settings_path.h"
#include "winsys/dialog.h"
#include "winsys/message_box.h"

#include <QIcon>

#include <memory>
#include <string>
#include <vector>

class QProgressBar;
class QSlider;

namespace tarnwick {

class BackgroundBatch;
class BatchInputGuard;
class CFileListCtrl;
class CFolderEdit;
class StatusLine;

// The program's main window: the source file list, the output options, the
// quality slider, the convert command with its progress, and the five
// settings, loaded when it opens and saved when it is closed through its
// cancel path (once) or its close box (twice); Enter ends nothing.
// A batch runs beside the dialog's event loop; meanwhile the convert button
// reads "中止" and it, "終了", Esc and the close box stop the batch instead.
// The list is built beside it too; a convert command given meanwhile puts
// the dialog in its batch state at once and starts the batch with every row
// when the listing ends.
class CMainDlg : public CDialog {
    Q_OBJECT
public:
    // The settings are read from settingsFiles.read and saved to .saved.
    explicit CMainDlg(QWidget* parent = nullptr, SettingsFiles settingsFiles = ProgramSettingsFiles());
    ~CMainDlg() override;

    // The work of each row and the number of rows encoded at once of later
    // batches; by default the program's segmented encode on every CPU this
    // process may use.
    void SetBatchWork(RowWorkFactory makeWork, unsigned jobs);
    bool IsBatchRunning() const;

    // Adds the paths (file-system bytes) to the list as a drop of them
    // would, searching folders as the loaded settings say; one that cannot
    // be read is told to unreadable, when given.
    void AddPaths(const std::vector<std::string>& paths, UnreadablePathHandler unreadable = {});
    // The paths the program was started with (a file manager's "Open
    // with"), added as AddPaths adds them; those that cannot be read are
    // told to unreadable and, once the listing has ended, in one box with
    // each path and its reason, so that a user who started the program from
    // the desktop sees them too.
    void AddStartPaths(const std::vector<std::string>& paths, UnreadablePathHandler unreadable);
    // What the list's listings read storage through; before the first.
    void SetListingAccess(ListingAccess access);

protected:
    QWidget* CreateCustomControl(const ControlTemplate& control, QWidget* parent) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void OnBrowse();
    void OnEnableSub();
    void OnEnablePath();
    void OnKeepTags();
    void OnKeepTree();
    void OnSkipExisting();
    void OnClear();
    void OnDelete();
    void OnConvert();
    void StartBatch();
    void StopConvert();
    void EnterBatchState();
    void LeaveBatchState();
    void OnListingStarted();
    void ShowListingStatus(size_t found);
    void OnListingFinished();
    void ShowUnreadableStartPaths();
    void OnBatchFinished(BatchResult result);
    void AlertIfInactive();
    void UpdateQualityText();
    void SaveSettings();
    void ConnectClicked(int id, void (CMainDlg::*handler)());

    // Start paths that could not be read, until their box is shown.
    std::vector<FileAndReason> m_unreadableStartPaths;
    QSlider* m_slider = nullptr;
    QProgressBar* m_progress = nullptr;
    CFolderEdit* m_folderEdit = nullptr;
    CFileListCtrl* m_fileList = nullptr;
    StatusLine* m_status = nullptr;
    int m_bEnableSub = 1;
    int m_bEnablePath = 1;
    // The options beyond the design, named as the design names its own.
    int m_bKeepTags = 0;
    int m_bKeepTree = 0;
    int m_bSkipExisting = 0;
    QIcon m_hIcon;
    std::string m_strIniPath;
    std::string m_iniReadPath;
    unsigned m_batchJobs;
    RowWorkFactory m_makeWork;
    // The convert button's own text, back when a batch ends.
    QString m_convertButtonText;
    // The status text from before the listing, back when it ends.
    QString m_statusBeforeListing;
    // "変換" was clicked while the list was being built.
    bool m_convertPending = false;
    std::unique_ptr<BackgroundBatch> m_batch;
    std::unique_ptr<BatchInputGuard> m_batchInputGuard;
};

} // namespace tarnwick
