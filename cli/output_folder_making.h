#pragma once

#include <string>

namespace tarnwick {

// An output folder (-o) that does not exist yet is made, with its parents,
// before the first output, with a warning line unless quiet: a folder made
// from a mistyped name should not pass unseen. False, after the line of an
// invalid output folder with the system's reason, when it cannot be made.
// A folder that exists, or a path that is something else, is left to the
// batch's own check.
bool MakeMissingOutputFolder(const std::string& folder, bool quiet);

} // namespace tarnwick
