/*
 * Ties one sound file to one output buffer and plays it through a feeder. Load opens the source
 * and creates a buffer in its format, Play starts a new feeder over both, and Stop ends the
 * feeding but keeps the sound loaded, so it can be played again.
 */
#include "playback/sound_buffer.h"

#include "playback/audio_source.h"
#include "playback/openal_source_buffer.h"
#include "playback/sound_device.h"
#include "playback/sound_feeder.h"
#include "playback/sound_output.h"

#include <exception>

namespace tarnwick {

CSoundBuffer::CSoundBuffer() = default;

CSoundBuffer::~CSoundBuffer()
{
    Release();
}

bool CSoundBuffer::Create(const WaveFormat& format, int64_t bytes)
{
    Release();
    const std::optional<SoundOutput> device = CSoundDevice::GetDirectSound();
    // The length must be whole frames: with 4-byte frames, 10 bytes are refused.
    if (!device || bytes <= 0 || format.nBlockAlign == 0 || bytes % format.nBlockAlign != 0)
        return false;
    SoundBufferDesc desc;
    desc.lpwfxFormat = &format;
    m_pBuffer = device->CreateSoundBuffer(desc);
    return m_pBuffer != nullptr;
}

bool CSoundBuffer::Load(const std::string& path)
{
    Stop();
    auto source = std::make_unique<CAudioSource>();
    if (!source->Open(path))
        return false;
    if (!Create(*source->GetFormat(), source->GetLength()))
        return false;
    // Stored only now, because Create begins with Release, which would have dropped it.
    m_source = std::move(source);
    return true;
}

bool CSoundBuffer::IsPlaying() const
{
    return m_feeder && m_feeder->IsPlaying();
}

void CSoundBuffer::Play(bool loop)
{
    if (!m_pBuffer || !m_source || IsPlaying())
        return;
    // The last sound's thread has ended; this lets it go.
    m_feeder.reset();
    try {
        m_feeder = std::make_unique<SoundFeeder>(*m_source, *m_pBuffer, loop);
    } catch (const std::exception&) {
        // No thread or no memory to be had: the sound stays silent, as with
        // no device.
    }
}

void CSoundBuffer::Stop()
{
    if (m_feeder)
        m_feeder->Stop();
}

void CSoundBuffer::Release()
{
    // The feeder was given references to the source and the buffer, so it has to go before them.
    m_feeder.reset();
    m_source.reset();
    m_pBuffer.reset();
}

} // namespace tarnwick
