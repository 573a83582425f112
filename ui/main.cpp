#include <QApplication>

#include "ui/main_app.h"
#include "winsys/application_name.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationName());
    CMainApp theApp;
    theApp.InitInstance();
    return 0;
}
