/*
 * Takes the name up to its last dot, so "my.tool.bin" gives "my.tool".
 */
#include "winsys/application_name.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarnwick {

QString ApplicationName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace tarnwick
