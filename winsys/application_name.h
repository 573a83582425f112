#pragma once

#include <QString>

namespace tarnwick {

// The running executable's file name without its extension: the caption of
// every message box that gives none.
QString ApplicationName();

} // namespace tarnwick
