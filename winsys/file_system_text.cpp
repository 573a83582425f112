/*
 * Converts with QFile's own name encoding, so texts match what Qt's file functions use.
 */
#include "winsys/file_system_text.h"

#include <QFile>

namespace tarnwick {

QString FromFileSystemBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string FileSystemBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace tarnwick
