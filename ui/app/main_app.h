#pragma once

#include "ui/app/command_line_paths.h"
#include "ui/settings/settings_path.h"

#include <string>
#include <vector>

namespace tarnwick {

// The application: runs the main dialog as the program's own window over
// the given settings files, its list building from the paths the program
// was started with once the window shows (a start path that cannot be read
// is reported on standard error); when the dialog closes, by whichever of
// its endings, the program ends.
class CMainApp {
public:
    explicit CMainApp(std::vector<CommandLinePath> startPaths, SettingsFiles settingsFiles = ProgramSettingsFiles());

    void InitInstance();

private:
    std::vector<CommandLinePath> m_startPaths;
    SettingsFiles m_settingsFiles;
};

} // namespace tarnwick
