#pragma once

#include "playback/openal_context.h"
#include "playback/sound_buffer_desc.h"

#include <memory>
#include <optional>

namespace tarnwick {

class OpenALSourceBuffer;

// The sound device that buffers are made on: the default device, shared by
// every SoundOutput and every buffer made from one, and closed when the last
// of them goes.
class SoundOutput {
public:
    // The default device, opened unless it is open already; nothing when
    // there is none or it refuses a context.
    static std::optional<SoundOutput> Create();
    // The default device while anything holds it open; nothing otherwise.
    static std::optional<SoundOutput> Opened();

    // Sound here is not tied to window focus, so any window is accepted.
    bool SetCooperativeLevel(WindowHandle window, uint32_t level);

    // A primary buffer (the device's output) or a secondary buffer that
    // plays one sound streamed into it: 16-bit PCM of 1 to 8 channels.
    // nullptr otherwise, or when the device has no room for it.
    std::unique_ptr<OpenALSourceBuffer> CreateSoundBuffer(const SoundBufferDesc& desc) const;

private:
    explicit SoundOutput(std::shared_ptr<OpenALContext> context);

    std::shared_ptr<OpenALContext> m_context;
};

} // namespace tarnwick
