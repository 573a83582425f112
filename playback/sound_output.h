#pragma once

#include "playback/openal_context.h"
#include "playback/sound_buffer_desc.h"

#include <memory>

class SoundOutputBuffer;

// The sound device that buffers are made on. Created on the default device
// and dropped with Release; buffers made from it keep the device open until
// they are released too.
class SoundOutput {
public:
    // Opens the default device; false (and *output nullptr) when there is
    // none or it refuses a context.
    static bool Create(SoundOutput** output);

    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Sound here is not tied to window focus, so any window is accepted.
    bool SetCooperativeLevel(WindowHandle window, uint32_t level);

    // A primary buffer (the device's output) or a secondary buffer holding
    // one sound: 16-bit PCM of 1, 2, 4, 6, 7 or 8 channels, a length of
    // whole frames greater than 0. False (and *buffer nullptr) otherwise,
    // or when the device has no room for it.
    bool CreateSoundBuffer(const SoundBufferDesc& desc, SoundOutputBuffer** buffer);

    void Release();

private:
    explicit SoundOutput(std::shared_ptr<OpenALContext> context);
    ~SoundOutput() = default;

    std::shared_ptr<OpenALContext> m_context;
};
