#pragma once

#include <QString>

namespace tarnwick {

// A folder path as the output folder is written: ending in exactly one "/"
// (the root stays "/").
QString WithTrailingSlash(const QString& folder);

} // namespace tarnwick
