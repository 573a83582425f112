#pragma once

#include "engine/vorbis/encode_status.h"
#include "engine/wave/wave_layout.h"

#include <cstdint>
#include <cstdio>
#include <stop_token>
#include <vector>

namespace tarnwick {

// The transient marks of one stretch of the input, as the encode from the
// start makes them: marks[k] for the frame begin + k * 64.
struct MarkPiece {
    int64_t begin = 0;
    std::vector<bool> marks;
    EncodeStatus status = EncodeStatus::Done;
    // The system's reason (errno) when the pass ended on a failed read.
    int readError = 0;
};

// Gathers the marks of the frames [begin, end), multiples of 64, with an
// encoder that only places blocks, started a little before begin where the
// marks of an encoder started later have become those of the encode from
// the start: the detector remembers a few hundred frames. Long stretches of
// digital silence are not analysed at all: they mark nothing, and after one
// the detector is where a fresh encoder started inside it is.
MarkPiece GatherTransientMarks(std::FILE* input, const WaveLayout& layout, float quality, int64_t begin, int64_t end,
                               std::stop_token stop);

} // namespace tarnwick
