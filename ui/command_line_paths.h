#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {

// The files and folders named on the program's command line (argv after Qt
// has taken out its own options), as the file system's bytes, each made
// absolute as a file manager's drop names it. Empty arguments name nothing
// and a first "--" only ends the options. A path that does not exist or
// cannot be read is left out and reported on problems as
// "Tarnwick: PATH: reason", the path as given.
std::vector<std::string> CommandLinePaths(int argc, const char* const* argv, std::ostream& problems);

} // namespace tarnwick
