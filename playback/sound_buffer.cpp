#include "playback/sound_buffer.h"

#include "playback/audio_source.h"
#include "playback/sound_device.h"
#include "playback/sound_output.h"
#include "playback/openal_source_buffer.h"

namespace tarnwick {

CSoundBuffer::CSoundBuffer() = default;

CSoundBuffer::~CSoundBuffer() = default;

bool CSoundBuffer::Create(const WaveFormat& format, uint32_t bytes)
{
    Release();
    const std::optional<SoundOutput> device = CSoundDevice::GetDirectSound();
    if (!device)
        return false;
    SoundBufferDesc desc;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &format;
    m_pBuffer = device->CreateSoundBuffer(desc);
    return m_pBuffer != nullptr;
}

bool CSoundBuffer::Load(const std::string& path)
{
    Stop();
    CAudioSource source;
    if (!source.Open(path))
        return false;
    const WaveFormat format = *source.GetFormat();
    const int32_t length = source.GetLength();
    if (!Create(format, static_cast<uint32_t>(length)))
        return false;

    void* area = nullptr;
    uint32_t bytes = 0;
    if (!m_pBuffer->Lock(&area, &bytes)) {
        Release();
        return false;
    }
    source.Read(area, bytes);
    // A sound the device could not take would play as silence.
    if (!m_pBuffer->Unlock(area, bytes)) {
        Release();
        return false;
    }
    return true;
}

bool CSoundBuffer::IsPlaying() const
{
    if (!m_pBuffer)
        return false;
    uint32_t status = 0;
    m_pBuffer->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
}

void CSoundBuffer::Play(bool loop)
{
    if (!m_pBuffer || IsPlaying())
        return;
    m_pBuffer->SetCurrentPosition(0);
    m_pBuffer->Play(loop ? DSBPLAY_LOOPING : 0);
}

void CSoundBuffer::Stop()
{
    if (!m_pBuffer || !IsPlaying())
        return;
    m_pBuffer->Stop();
    m_pBuffer->SetCurrentPosition(0);
}

void CSoundBuffer::Release()
{
    Stop();
    m_pBuffer.reset();
}

} // namespace tarnwick
