#pragma once

#include <string>

#include "ui/settings_path.h"

// The application: runs the main dialog as the program's own window, over
// the settings file at iniPath; when the dialog closes, by whichever of its
// endings, the program ends.
class CMainApp {
public:
    explicit CMainApp(std::string iniPath = SettingsPath());

    void InitInstance();

private:
    std::string m_strIniPath;
};
