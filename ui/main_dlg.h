#pragma once

#include <QIcon>

#include <string>
#include <vector>

#include "ui/settings_path.h"
#include "winsys/dialog.h"

class CFileListCtrl;
class CFolderEdit;
class QProgressBar;
class QSlider;

// The program's main window: the source file list, the output options, the
// quality slider, the convert command with its progress, and the five
// settings, loaded when it opens and saved when it is closed through its
// cancel path (once) or its close box (twice); Enter ends it unsaved.
class CMainDlg : public CDialog {
    Q_OBJECT
public:
    explicit CMainDlg(QWidget* parent = nullptr, std::string iniPath = SettingsPath());

    // Adds the paths (file-system bytes) to the list as a drop of them
    // would, searching folders as the loaded settings say.
    void AddPaths(const std::vector<std::string>& paths);

protected:
    QWidget* CreateCustomControl(const ControlTemplate& control, QWidget* parent) override;
    void OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void OnBrowse();
    void OnEnableSub();
    void OnEnablePath();
    void OnClear();
    void OnDelete();
    void OnConvert();
    void AlertIfInactive();
    void UpdateQualityText();
    void SaveSettings();
    void ConnectClicked(int id, void (CMainDlg::*handler)());

    QSlider* m_slider = nullptr;
    QProgressBar* m_progress = nullptr;
    CFolderEdit* m_folderEdit = nullptr;
    CFileListCtrl* m_fileList = nullptr;
    int m_bEnableSub = 1;
    int m_bEnablePath = 1;
    QIcon m_hIcon;
    std::string m_strIniPath;
};
