#pragma once

#include "cli/shard.h"
#include "engine/batch/batch.h"

#include <string>
#include <vector>

namespace tarnwick {

enum class CommandKind { Convert, List, Help, Version, UsageError };

struct Command {
    CommandKind kind = CommandKind::Convert;
    // For a usage error: what was wrong.
    std::string error;
    std::vector<std::string> paths;
    // Ends each path read from standard input ("-"), and each line printed
    // on standard output.
    char pathSeparator = '\n';
    bool searchSub = true;
    // Nothing but errors is printed.
    bool quiet = false;
    // Only the files of this shard are converted or listed.
    Shard shard;
    BatchOptions batch;
};

// Reads the arguments; anything it cannot take is a usage error.
Command ParseCommandLine(int argc, char** argv);

std::string UsageText();

} // namespace tarnwick
