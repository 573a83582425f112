#pragma once

#include "playback/wave_format.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick {

class OpenALSourceBuffer;

// One decoded Ogg Vorbis file held whole in a buffer of the shared sound
// device, played once or in a loop.
class CSoundBuffer {
public:
    CSoundBuffer();
    ~CSoundBuffer();
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // True when the whole sound is in the buffer, ready to play. Stops
    // first; a file that does not open leaves the old sound in place.
    bool Load(const std::string& path);
    // Replaces the buffer by an empty one of `bytes` in `format`.
    bool Create(const WaveFormat& format, uint32_t bytes);

    // From the beginning; a buffer that is playing is left alone.
    void Play(bool loop);
    // Stops and rewinds a playing buffer.
    void Stop();
    bool IsPlaying() const;
    // Stops and lets the sound go.
    void Release();

private:
    std::unique_ptr<OpenALSourceBuffer> m_pBuffer;
};

} // namespace tarnwick
