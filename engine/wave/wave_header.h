#pragma once

#include <cstdint>

namespace tarnwick {

// The format facts of a WAV file, as the file list shows them and the
// encoder uses them.
struct WaveHeader {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    // File length minus 44, whatever the chunks say (the list's "Size").
    // 64 bits so that files past 2 GiB show their real size.
    int64_t dataSize = 0;
};

} // namespace tarnwick
