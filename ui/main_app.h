#pragma once

#include <string>
#include <vector>

// The application: runs the main dialog modally, its list holding the paths
// the program was started with; when the dialog closes, by whichever of its
// endings, the program ends.
class CMainApp {
public:
    explicit CMainApp(std::vector<std::string> startPaths);
    void InitInstance();

private:
    std::vector<std::string> m_startPaths;
};
