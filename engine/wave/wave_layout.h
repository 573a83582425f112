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
};

} // namespace tarnwick
