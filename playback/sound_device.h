#pragma once

#include "playback/sound_buffer_desc.h"
#include "playback/sound_output.h"

#include <memory>
#include <optional>

namespace tarnwick {

class OpenALSourceBuffer;

// A holder of the process-wide sound device: the first holder opens it, and
// it stays open while a holder or a buffer made on it lives. Each holder
// claims the device's output for a window.
class CSoundDevice {
public:
    CSoundDevice();
    ~CSoundDevice();
    CSoundDevice(const CSoundDevice&) = delete;
    CSoundDevice& operator=(const CSoundDevice&) = delete;

    // True when the device is usable for playback.
    bool Init(WindowHandle window);

    // The shared device, or nothing when it is not open.
    static std::optional<SoundOutput> GetDirectSound();

private:
    std::optional<SoundOutput> m_pDirectSound;
    std::unique_ptr<OpenALSourceBuffer> m_pPrimary;
};

} // namespace tarnwick
