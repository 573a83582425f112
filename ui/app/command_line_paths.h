#pragma once

#include "engine/rows/file_listing.h"

#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {

// A file or folder named on the program's command line: the argument as
// given, and its path (the file system's bytes) made absolute, as a file
// manager's drop names it.
struct CommandLinePath {
    std::string given;
    std::string path;
};

// The paths of the command line (argv after Qt has taken out its own
// options). Empty arguments name nothing and a first "--" only ends the
// options. Nothing is read from storage here: the list tries each path.
std::vector<CommandLinePath> CommandLinePaths(int argc, const char* const* argv);

std::vector<std::string> PathsOf(const std::vector<CommandLinePath>& paths);

// Reports a path the list could not read on problems as
// "Tarnwick: PATH: reason", the path as given.
UnreadablePathHandler ReportUnreadableCommandLinePaths(const std::vector<CommandLinePath>& paths,
                                                       std::ostream& problems);

} // namespace tarnwick
