#pragma once

#include "engine/wave/wave_header.h"

#include <cstdint>

namespace tarnwick {

// Where the samples of a WAV file lie, with the format they are read in.
struct WaveLayout {
    WaveHeader header;
    int64_t dataOffset = 0;
    // Bytes from dataOffset that are samples; never past the end of the file.
    int64_t dataLength = 0;
    // Whether the file is a walkable RIFF/WAVE structure; where it is not,
    // the fixed header offsets were read.
    bool riffWave = false;
    // The data chunk's size as its header gives it, where it gives one (not
    // a streaming writer's "unknown"); more than dataLength when the file
    // was cut short.
    int64_t declaredDataLength = -1;
};

} // namespace tarnwick
