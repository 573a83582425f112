#pragma once

#include "playback/wave_format.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick {

class CAudioSource;
class OpenALSourceBuffer;
class SoundFeeder;

// One Ogg Vorbis file played through the shared sound device, once or in a
// loop. The sound streams: Load learns only the format and the length, and
// playing decodes just ahead of the output on a thread of the sound's own,
// so a sound of any length starts at once in little memory.
class CSoundBuffer {
public:
    CSoundBuffer();
    ~CSoundBuffer();
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // True when the file opened as a sound the device can play. Stops
    // first; a file that does not open leaves the old sound in place.
    bool Load(const std::string& path);
    // Replaces the sound's output by a silent one for `bytes` of PCM in
    // `format`; false for no bytes, a split frame or a format the device
    // cannot play.
    bool Create(const WaveFormat& format, int64_t bytes);

    // From the beginning; a sound that is playing is left alone.
    void Play(bool loop);
    // Silences a playing sound; the next Play starts over.
    void Stop();
    // False once a sound played once has ended, and after Stop.
    bool IsPlaying() const;
    // Stops and lets the sound go.
    void Release();

private:
    std::unique_ptr<OpenALSourceBuffer> m_pBuffer;
    std::unique_ptr<CAudioSource> m_source;
    std::unique_ptr<SoundFeeder> m_feeder;
};

} // namespace tarnwick
