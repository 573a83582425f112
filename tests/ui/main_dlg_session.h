#pragma once

#include "tests/support/temp_dir.h"
#include "ui/main_dialog/main_dlg.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <string>

namespace tarnwick {

class CFileListCtrl;

// The section line "[設定]" as the settings file stores it, in CP932.
inline const std::string kSectionLine = "[\x90\xdd\x92\xe8]\r\n";

// A main dialog shown over a settings file of its own in a fresh folder,
// so that no test touches the program's real settings.
class MainDlgSession {
public:
    // settingsBytes, when given, is the settings file's content at start.
    explicit MainDlgSession(const std::string& settingsBytes = {});

    CMainDlg& dlg() { return *m_dlg; }
    const TempDir& dir() const { return m_dir; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_dir / name; }
    const std::string& settingsPath() const { return m_settingsPath; }

    template <class Control> Control* Item(int id) const { return m_dlg->DlgItem<Control>(id); }
    CFileListCtrl& List() const;
    // The texts the list shows in one column, top to bottom.
    QStringList ColumnTexts(int column) const;
    // Drops the paths (relative ones inside the session's folder) on the
    // list, and waits until they are listed.
    bool DropOnList(const QStringList& paths) const;
    // Waits until the list has been built; false when it took too long.
    bool WaitForList() const;
    QUrl UrlOf(const QString& path) const;

private:
    TempDir m_dir;
    std::string m_settingsPath;
    std::unique_ptr<CMainDlg> m_dlg;
};

// The text beside the quality slider.
QString QualityShown(const MainDlgSession& session);
// The quality a slider position stands for, with two decimals.
QString ExpectedQuality(int position);

} // namespace tarnwick
