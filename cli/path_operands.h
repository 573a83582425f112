#pragma once

#include "engine/rows/file_rows.h"

#include <string>
#include <vector>

namespace tarnwick {

// Adds the PATHs of the command line to the rows in order, each as if
// dropped on the list, folders searched with their subfolders when
// searchSub. "-" stands for the paths read from standard input,
// each ended by the separator ('\n', or '\0' as find -print0 writes them).
// A path that does not exist or cannot be read, and standard input that
// cannot be read, are reported on standard error with the system's reason;
// the other paths are still added. False when any was reported.
bool AddCommandPaths(const std::vector<std::string>& paths, char separator, bool searchSub, FileRowModel& model);

} // namespace tarnwick
