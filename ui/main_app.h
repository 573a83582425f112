#pragma once

#include "ui/settings_path.h"

// The application: runs the main dialog as the program's own window, over
// the given settings files; when the dialog closes, by whichever of its
// endings, the program ends.
class CMainApp {
public:
    explicit CMainApp(SettingsFiles settingsFiles = ProgramSettingsFiles());

    void InitInstance();

private:
    SettingsFiles m_settingsFiles;
};
