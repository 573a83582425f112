#pragma once

#include "playback/sound_buffer_desc.h"

class SoundOutput;
class SoundOutputBuffer;

// A holder of the process-wide sound device: the first holder opens it, the
// last one closes it. Each holder claims the device's output for a window.
class CSoundDevice {
public:
    CSoundDevice();
    ~CSoundDevice();
    CSoundDevice(const CSoundDevice&) = delete;
    CSoundDevice& operator=(const CSoundDevice&) = delete;

    // True when the device is usable for playback.
    bool Init(WindowHandle window);

    // The shared device, or nullptr when it could not be opened.
    static SoundOutput* GetDirectSound();

private:
    static void AcquireDevice();
    static void ReleaseDevice();

    static SoundOutput* s_pDirectSound;
    static int s_nRefs;

    SoundOutput* m_pDirectSound = nullptr;
    SoundOutputBuffer* m_pPrimary = nullptr;
};
