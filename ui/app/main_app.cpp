#include "ui/app/main_app.h"

#include "ui/main_dialog/main_dlg.h"

#include <QEventLoop>
#include <QGuiApplication>

#include <iostream>

namespace tarnwick {

CMainApp::CMainApp(std::vector<CommandLinePath> startPaths, SettingsFiles settingsFiles)
    : m_startPaths(std::move(startPaths))
    , m_settingsFiles(std::move(settingsFiles))
{
}

void CMainApp::InitInstance()
{
    // Task bars match the window to res/tarnwick.desktop by the entry's
    // name (Wayland's app id) and by its StartupWMClass, the class in
    // X11's WM_CLASS, which Qt takes from the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    QGuiApplication::setApplicationName(QStringLiteral("Tarnwick"));

    CMainDlg dlg(nullptr, m_settingsFiles);
    // A window of its own rather than a dialog, which window managers keep
    // out of task bars and window switchers; the dialogs and message boxes
    // it opens stay owned by it. It blocks no other window, so it is not
    // shown modal either: window managers would take it for a dialog box.
    dlg.setWindowFlags((dlg.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    dlg.setModal(false);
    QEventLoop untilEnded;
    QObject::connect(&dlg, &QDialog::finished, &untilEnded, &QEventLoop::quit);
    dlg.show();
    dlg.AddStartPaths(PathsOf(m_startPaths), ReportUnreadableCommandLinePaths(m_startPaths, std::cerr));
    // The dialog saves the settings itself, or not; its result changes nothing.
    untilEnded.exec();
}

} // namespace tarnwick
