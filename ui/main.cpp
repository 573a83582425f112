/*
 * Sets the language before the dialog's texts are made and creates QApplication first, which
 * widgets need; the exit code is 0 however the dialog ends.
 */
#include <QApplication>
#include <QLocale>

#include "i18n/program_text.h"
#include "i18n/qt_catalogue.h"
#include "ui/command_line_paths.h"
#include "ui/main_app.h"

int main(int argc, char** argv)
{
    using namespace tarnwick;
    QApplication application(argc, argv);
    SetProgramLanguage(QLocale::system());
    const auto qtTexts = InstallQtCatalogue(QLocale::system());
    CMainApp theApp(CommandLinePaths(argc, argv));
    theApp.InitInstance();
    return 0;
}
