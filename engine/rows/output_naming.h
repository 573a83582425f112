#pragma once

#include "engine/rows/file_rows.h"

#include <string>

namespace tarnwick {

// The name of a row's output: the input name cut at its last "." (a name
// without one is kept whole), then the append text and ".ogg".
std::string OutputFileName(const std::string& inputName, const std::string& appendText);

// The folders an output folder holds for a row so that it mirrors where the
// listing found the row: the dropped folder's own name, then the row's
// folders below it, each ending in "/", as the listing found them (a folder
// reached through a link keeps the link's name); empty for a file dropped or
// named by itself. Only names found in folders, never ".." or a "/" of its
// own, so what it gives always lies inside the output folder.
std::string MirroredFolder(const FileRow& row);

// What the status line shows while a row is converted.
std::string ConversionStatusLine(const std::string& inputName, const std::string& outputName);

} // namespace tarnwick
