#pragma once

#include <cstdint>

namespace tarnwick {

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// The PCM format of a sound, field for field as sound devices take it.
struct WaveFormat {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};

} // namespace tarnwick
