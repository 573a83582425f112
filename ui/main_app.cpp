#include "ui/main_app.h"

#include "ui/main_dlg.h"

void CMainApp::InitInstance()
{
    // The dialog saves the settings itself, or not; its result changes nothing.
    CMainDlg dlg;
    dlg.DoModal();
}
