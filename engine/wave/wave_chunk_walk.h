#pragma once

#include "engine/wave/wave_layout.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tarnwick {

// Walks the chunks of a RIFF/WAVE file of fileLength bytes: the format from
// the first "fmt " chunk wherever it lies, the samples from the first
// "data" chunk. Gives nothing when the file is not such a structure (no
// RIFF/WAVE ids, no usable "fmt " or "data" chunk), so that the caller can
// fall back to the fixed header offsets, nor when a read fails (the stream's
// error indicator tells these apart). header.dataSize is left at 0.
std::optional<WaveLayout> WalkWaveChunks(std::FILE* file, int64_t fileLength);

} // namespace tarnwick
