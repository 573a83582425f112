#pragma once

#include <QString>

// A folder path as the output folder is written: ending in exactly one "/"
// (the root stays "/").
QString WithTrailingSlash(const QString& folder);
