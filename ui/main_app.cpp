#include "ui/main_app.h"

#include "ui/main_dlg.h"

CMainApp::CMainApp(std::vector<std::string> startPaths) : m_startPaths(std::move(startPaths)) {}

void CMainApp::InitInstance()
{
    // The dialog saves the settings itself, or not; its result changes nothing.
    CMainDlg dlg;
    dlg.AddPaths(m_startPaths);
    dlg.DoModal();
}
