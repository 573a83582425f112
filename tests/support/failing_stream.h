#pragma once

#include "engine/files/regular_file.h"
#include "tests/support/wav_builder.h"

#include <cstdint>

namespace tarnwick {

// A stream over bytes whose first read to reach offset failAt fails (EIO),
// as in a passing fault of the disk or the network: every other read gives
// the bytes, seeks always succeed.
FilePtr StreamFailingAt(const Bytes& bytes, int64_t failAt);

} // namespace tarnwick
