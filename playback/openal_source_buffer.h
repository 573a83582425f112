#pragma once

#include "playback/openal_context.h"
#include "playback/sound_buffer_desc.h"
#include "playback/staging_area.h"

#include <memory>

namespace tarnwick {

// One buffer of a SoundOutput. A secondary buffer holds a whole sound in an
// OpenAL buffer played by its own source; the primary buffer stands for the
// device's output and holds no sound of its own.
class OpenALSourceBuffer {
public:
    OpenALSourceBuffer(const OpenALSourceBuffer&) = delete;
    OpenALSourceBuffer& operator=(const OpenALSourceBuffer&) = delete;

    // Hands out a zeroed area covering the whole buffer; the sound takes
    // effect when the area comes back through Unlock. The area is larger
    // where OpenAL plays the format with more channels.
    bool Lock(void** area, uint32_t* bytes);
    // Uploads the area handed out by Lock and frees it. False when the
    // device could not take the sound (out of memory, say).
    bool Unlock(void* area, uint32_t bytes);

    // Plays from the current position, once or with DSBPLAY_LOOPING over
    // and over; a buffer already playing only takes the looping flag.
    bool Play(uint32_t flags);
    // Stops at once, keeping the position.
    bool Stop();
    bool GetStatus(uint32_t* status);
    bool SetCurrentPosition(uint32_t position);

    ~OpenALSourceBuffer();

private:
    friend class SoundOutput;
    static std::unique_ptr<OpenALSourceBuffer> CreatePrimary(std::shared_ptr<OpenALContext> context);
    static std::unique_ptr<OpenALSourceBuffer> CreateSecondary(std::shared_ptr<OpenALContext> context,
                                                              const SoundBufferDesc& desc);

    explicit OpenALSourceBuffer(std::shared_ptr<OpenALContext> context);

    bool IsSecondary() const { return m_source != 0; }

    std::shared_ptr<OpenALContext> m_context;
    WaveFormat m_format;
    uint32_t m_bytes = 0;
    // What OpenAL takes: m_bytes widened to the channels it plays.
    uint32_t m_playedBytes = 0;
    ALenum m_alFormat = AL_NONE;
    ALuint m_buffer = 0;
    ALuint m_source = 0;
    StagingArea m_locked;
};

} // namespace tarnwick
