/*
 * Converts to file name bytes and back so that WithTrailingSeparator's rule on bytes serves
 * QString paths too.
 */
#include "ui/folder/output_folder_text.h"

#include "engine/rows/folder_path.h"

#include <QFile>

namespace tarnwick {

QString WithTrailingSlash(const QString& folder)
{
    return QFile::decodeName(QByteArray::fromStdString(WithTrailingSeparator(QFile::encodeName(folder).toStdString())));
}

} // namespace tarnwick
