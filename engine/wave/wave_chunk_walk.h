#pragma once

#include "engine/wave/wave_layout.h"

#include <cstddef>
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

// Reads count bytes at offset; false on a short read or a failure.
bool ReadBytesAt(std::FILE* file, int64_t offset, unsigned char* buffer, std::size_t count);

// Where the body of a chunk lies, its size clamped to the end of the file.
struct ChunkSpan {
    int64_t body = 0;
    int64_t size = 0;
};

// The chunks of a walkable RIFF/WAVE file that say something about its
// sound besides the samples, the first of each kind, before or after the
// samples (chunks after samples of unknown length cannot be found).
struct DescriptionChunks {
    // A LIST chunk of the form INFO, its body from the form id on.
    std::optional<ChunkSpan> info;
    // An "id3 " or "ID3 " chunk: an ID3v2 tag.
    std::optional<ChunkSpan> id3;
    // A "smpl" chunk: the sampler's loops.
    std::optional<ChunkSpan> sampler;
};
DescriptionChunks FindDescriptionChunks(std::FILE* file, const WaveLayout& layout, int64_t fileLength);

} // namespace tarnwick
