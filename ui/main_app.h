#pragma once

#include <string>
#include <vector>

#include "ui/settings_path.h"

namespace tarnwick {

// The application: runs the main dialog as the program's own window, its
// list holding the paths the program was started with, over the given
// settings files; when the dialog closes, by whichever of its endings, the
// program ends.
class CMainApp {
public:
    explicit CMainApp(std::vector<std::string> startPaths, SettingsFiles settingsFiles = ProgramSettingsFiles());

    void InitInstance();

private:
    std::vector<std::string> m_startPaths;
    SettingsFiles m_settingsFiles;
};

} // namespace tarnwick
