#include <QApplication>

#include "ui/main_app.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CMainApp theApp;
    theApp.InitInstance();
    return 0;
}
