#include <QApplication>
#include <QLocale>

#include "i18n/program_text.h"
#include "ui/command_line_paths.h"
#include "ui/main_app.h"

int main(int argc, char** argv)
{
    using namespace tarnwick;
    QApplication application(argc, argv);
    SetProgramLanguage(QLocale::system());
    CMainApp theApp(CommandLinePaths(argc, argv));
    theApp.InitInstance();
    return 0;
}
