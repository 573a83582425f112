/*
 * Adds a "/" unless one is there; empty text becomes "/".
 */
#include "ui/folder_path.h"

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
