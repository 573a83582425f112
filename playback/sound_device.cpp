#include "playback/sound_device.h"

#include "playback/sound_output.h"
#include "playback/sound_output_buffer.h"

SoundOutput* CSoundDevice::s_pDirectSound = nullptr;
int CSoundDevice::s_nRefs = 0;

CSoundDevice::CSoundDevice()
{
    AcquireDevice();
}

CSoundDevice::~CSoundDevice()
{
    if (m_pPrimary)
        m_pPrimary->Release();
    ReleaseDevice();
}

void CSoundDevice::AcquireDevice()
{
    // A device that failed to open is not tried again while it has holders.
    if (s_nRefs++ == 0)
        SoundOutput::Create(&s_pDirectSound);
}

void CSoundDevice::ReleaseDevice()
{
    if (--s_nRefs == 0 && s_pDirectSound) {
        s_pDirectSound->Release();
        s_pDirectSound = nullptr;
    }
}

SoundOutput* CSoundDevice::GetDirectSound()
{
    return s_pDirectSound;
}

bool CSoundDevice::Init(WindowHandle window)
{
    m_pDirectSound = s_pDirectSound;
    if (!m_pDirectSound)
        return false;
    if (!m_pDirectSound->SetCooperativeLevel(window, DSSCL_NORMAL))
        return false;
    if (m_pPrimary) {
        m_pPrimary->Release();
        m_pPrimary = nullptr;
    }
    SoundBufferDesc primary;
    primary.dwFlags = DSBCAPS_PRIMARYBUFFER;
    return m_pDirectSound->CreateSoundBuffer(primary, &m_pPrimary);
}
