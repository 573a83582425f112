#pragma once

#include <QString>

// The running executable's file name without its extension: the caption of
// every message box that gives none.
QString ApplicationName();
