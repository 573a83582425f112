#pragma once

#include "engine/batch/batch.h"

#include <string>
#include <vector>

namespace tarnwick {

// The log the result dialog shows, in the program's language, one line per
// row the batch logged, each ended by CR LF: a failed row's line
// ("PATHを変換できませんでした"), followed by what its messages said and why;
// for a row converted with a notice, its path and the notice.
std::string BatchLogText(const std::vector<LoggedRow>& rows);

} // namespace tarnwick
