#pragma once

#include "engine/rows/file_rows.h"

#include <optional>
#include <vector>

namespace tarnwick {

// One of count shares of the files a run finds, so that count runs, each
// with its own index from 0 on, convert every file exactly once between
// them.
struct Shard {
    unsigned index = 0;
    unsigned count = 1;
};

// "K/N" with 0 <= K < N; nothing for anything else.
std::optional<Shard> ParseShard(const char* text);

// The rows of the shard. A row's shard follows from its path below the
// folder PATH it was found under (its name, for a file named by itself), so
// it is the same on every machine, whatever the folder is mounted as and in
// whatever order the files were found.
std::vector<FileRow> RowsOfShard(const std::vector<FileRow>& rows, Shard shard);

} // namespace tarnwick
