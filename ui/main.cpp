#include <QApplication>
#include <QLocale>

#include "i18n/program_text.h"
#include "ui/command_line_paths.h"
#include "ui/main_app.h"
#include "winsys/application_name.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationName());
    SetProgramLanguage(QLocale::system());
    CMainApp theApp(CommandLinePaths(argc, argv));
    theApp.InitInstance();
    return 0;
}
