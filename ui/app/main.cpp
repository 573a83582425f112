/*
 * Answers help and version requests, gives up with 1 if no window system is named, and otherwise
 * runs the main window until it closes.
 */
#include "i18n/program_text.h"
#include "i18n/qt_catalogue.h"
#include "ui/app/command_line_paths.h"
#include "ui/app/main_app.h"
#include "ui/app/start_options.h"
#include "ui/app/window_system_guard.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <optional>

int main(int argc, char** argv)
{
    using namespace tarnwick;
    // Answered before Qt starts, so that they work without a display.
    switch (RequestedAtStart(argc, argv)) {
    case StartRequest::Help:
        std::cout << HelpText() << std::flush;
        // A failed write, such as to a full disk, ends with 1.
        return std::cout ? 0 : 1;
    case StartRequest::Version:
        std::cout << VersionText() << std::flush;
        return std::cout ? 0 : 1;
    case StartRequest::Window:
        break;
    }
    if (!WindowSystemNamed()) {
        std::fputs("Tarnwick: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n", stderr);
        return 1;
    }
    // Optional, so that the application can be built inside the guard's scope and outlive it.
    std::optional<QApplication> application;
    {
        const WindowSystemGuard guard;
        application.emplace(argc, argv);
    }
    SetProgramLanguage(QLocale::system());
    const auto qtTexts = InstallQtCatalogue(QLocale::system());
    // Comes after QApplication, which has removed its own options from argc and argv by now.
    CMainApp theApp(CommandLinePaths(argc, argv));
    theApp.InitInstance();
    return 0;
}
