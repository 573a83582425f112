#pragma once

#include "winsys/dialog.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

class CListBox;
class CSoundBuffer;
class CSoundDevice;

// The window that ends a batch conversion: the outputs written (sorted), the
// log of the files that failed, and playback of a chosen output, once or in
// a loop; the list's context menu opens the chosen output's folder in the
// file manager. The owner fills m_outputs and m_log, runs DoModal and destroys the
// dialog, which silences whatever still plays.
class CResultDlg : public CDialog {
    Q_OBJECT
public:
    explicit CResultDlg(QWidget* parent = nullptr);
    ~CResultDlg() override;

    // Full paths (UTF-8, or whatever bytes the file system gave) of the
    // outputs, in conversion order.
    std::vector<std::string> m_outputs;
    // One line per failed file in the program's language, each ending in
    // CR LF.
    std::string m_log;

protected:
    void OnInitDialog() override;

private:
    void OnPlay();
    void OnStop();
    void OnOpenFolder();
    void FillOutputList();
    void AddOpenFolderAction();
    // The chosen entry's own path bytes; empty when none is chosen.
    std::string SelectedPath() const;
    void Message(const QString& text);

    CListBox* m_listOutputs = nullptr;
    std::unique_ptr<CSoundDevice> m_pDevice;
    std::unique_ptr<CSoundBuffer> m_pSound;
    bool m_bSoundReady = false;
};

} // namespace tarnwick
