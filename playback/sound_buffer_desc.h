#pragma once

#include "playback/wave_format.h"

#include <cstdint>

namespace tarnwick {

// Asks for the device's own output instead of a buffer holding a sound.
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x01;

// The one level there is: sound here does not follow the window's focus.
constexpr uint32_t DSSCL_NORMAL = 0x1;

// The window a device's sound belongs to; opaque to the sound output.
using WindowHandle = const void*;

// A buffer asked of the device: its flags and, for a sound, its format.
struct SoundBufferDesc {
    uint32_t dwFlags = 0;
    const WaveFormat* lpwfxFormat = nullptr;
};

} // namespace tarnwick
