#pragma once

#include "playback/wave_format.h"

#include <cstdint>

// Buffer capabilities. Only the primary flag changes what is created; the
// others are accepted so that a description reads as the sound's intent.
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x01;
constexpr uint32_t DSBCAPS_STATIC = 0x02;
constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x08;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;

constexpr uint32_t DSBPLAY_LOOPING = 0x1;
constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
constexpr uint32_t DSSCL_NORMAL = 0x1;

// The window a device's sound belongs to; opaque to the sound output.
using WindowHandle = const void*;

struct SoundBufferDesc {
    uint32_t dwFlags = 0;
    uint32_t dwBufferBytes = 0;
    const WaveFormat* lpwfxFormat = nullptr;
};
