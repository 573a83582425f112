/*
 * Keeps a share of the process-wide device from construction on; Init then makes a primary buffer
 * on it, and fails when the constructor obtained no device.
 */
#include "playback/sound_device.h"

#include "playback/openal_source_buffer.h"

namespace tarnwick {

CSoundDevice::CSoundDevice()
    : m_pDirectSound(SoundOutput::Create())
{
}

// Defaulted here, where OpenALSourceBuffer is complete and its unique_ptr can delete it.
CSoundDevice::~CSoundDevice() = default;

std::optional<SoundOutput> CSoundDevice::GetDirectSound()
{
    return SoundOutput::Opened();
}

bool CSoundDevice::Init(WindowHandle window)
{
    if (!m_pDirectSound || !m_pDirectSound->SetCooperativeLevel(window, DSSCL_NORMAL))
        return false;
    SoundBufferDesc primary;
    primary.dwFlags = DSBCAPS_PRIMARYBUFFER;
    m_pPrimary = m_pDirectSound->CreateSoundBuffer(primary);
    return m_pPrimary != nullptr;
}

} // namespace tarnwick
