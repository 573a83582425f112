#include "winsys/application_name.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ApplicationName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
