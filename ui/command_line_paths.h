#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// The files and folders named on the program's command line (argv after Qt
// has taken out its own options), as the file system's bytes, each made
// absolute as a file manager's drop names it. Empty arguments name nothing.
std::vector<std::string> CommandLinePaths(int argc, const char* const* argv);

} // namespace tarnwick
