#pragma once

#include "playback/openal_context.h"
#include "playback/sound_buffer_desc.h"

#include <array>
#include <cstddef>
#include <memory>

namespace tarnwick {

// One buffer of a SoundOutput. A secondary buffer is an OpenAL source fed
// by a short queue of OpenAL buffers, each holding the next piece of a
// sound; the primary buffer stands for the device's output and holds no
// sound of its own.
class OpenALSourceBuffer {
public:
    // Pieces in the queue at most: a second of sound, enough to ride out
    // a busy machine's pauses.
    static constexpr size_t kQueueLength = 8;

    OpenALSourceBuffer(const OpenALSourceBuffer&) = delete;
    OpenALSourceBuffer& operator=(const OpenALSourceBuffer&) = delete;
    ~OpenALSourceBuffer();

    const WaveFormat& Format() const { return m_format; }
    // Frames of one piece: an eighth of a second.
    size_t PieceFrames() const { return m_pieceFrames; }
    // Bytes a piece takes while it is filled: its frames in the channels
    // that OpenAL plays, which may be more than the sound has.
    size_t PieceBytes() const;

    // Takes back the pieces played to their end; true while a piece is free.
    bool HasFreePiece();
    // Queues the frames decoded at the start of `samples` (of PieceBytes) as
    // the next piece, moved into OpenAL's channel order in place. False
    // when OpenAL refused it.
    bool Queue(uint8_t* samples, size_t frames);
    // True while queued sound is still to be heard.
    bool IsSounding();
    // Stops at once and empties the queue.
    void Halt();
    // False once the device is gone (unplugged, say).
    bool DeviceConnected() const { return m_context->IsConnected(); }

private:
    friend class SoundOutput;
    static std::unique_ptr<OpenALSourceBuffer> CreatePrimary(std::shared_ptr<OpenALContext> context);
    static std::unique_ptr<OpenALSourceBuffer> CreateSecondary(std::shared_ptr<OpenALContext> context,
                                                               const SoundBufferDesc& desc);

    explicit OpenALSourceBuffer(std::shared_ptr<OpenALContext> context);

    bool IsSecondary() const { return m_source != 0; }
    ALint SourceInt(ALenum parameter) const;
    // Takes the first `count` pieces off the queue, all played.
    void Unqueue(ALint count);

    std::shared_ptr<OpenALContext> m_context;
    WaveFormat m_format;
    uint16_t m_playedChannels = 0;
    size_t m_pieceFrames = 0;
    ALenum m_alFormat = AL_NONE;
    ALuint m_source = 0;
    std::array<ALuint, kQueueLength> m_pieces {};
    // The pieces not in the queue: the first m_freeCount of m_free.
    std::array<ALuint, kQueueLength> m_free {};
    size_t m_freeCount = 0;
};

} // namespace tarnwick
