#include "playback/openal_source_buffer.h"

#include "playback/channel_layout.h"

#include <bit>
#include <climits>

namespace tarnwick {

namespace {

bool IsPlayablePcm(const WaveFormat& format)
{
    return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 16
        && format.nChannels > 0 && format.nBlockAlign == format.nChannels * 2
        && format.nSamplesPerSec > 0 && format.nSamplesPerSec <= INT_MAX;
}

} // namespace

OpenALSourceBuffer::OpenALSourceBuffer(std::shared_ptr<OpenALContext> context)
    : m_context(std::move(context))
{
}

OpenALSourceBuffer::~OpenALSourceBuffer()
{
    if (!IsSecondary())
        return;
    m_context->MakeCurrent();
    alDeleteSources(1, &m_source);
    alDeleteBuffers(1, &m_buffer);
}

std::unique_ptr<OpenALSourceBuffer> OpenALSourceBuffer::CreatePrimary(std::shared_ptr<OpenALContext> context)
{
    return std::unique_ptr<OpenALSourceBuffer>(new OpenALSourceBuffer(std::move(context)));
}

std::unique_ptr<OpenALSourceBuffer> OpenALSourceBuffer::CreateSecondary(std::shared_ptr<OpenALContext> context,
                                                                      const SoundBufferDesc& desc)
{
    const WaveFormat* format = desc.lpwfxFormat;
    if (!format || !IsPlayablePcm(*format))
        return nullptr;
    if (desc.dwBufferBytes == 0 || desc.dwBufferBytes > INT_MAX || desc.dwBufferBytes % format->nBlockAlign != 0)
        return nullptr;
    const uint16_t playedChannels = OpenALChannels(format->nChannels);
    const ALenum alFormat = context->PcmFormatFor(playedChannels);
    const uint64_t playedBytes = uint64_t{desc.dwBufferBytes} / format->nBlockAlign * playedChannels * sizeof(int16_t);
    if (alFormat == AL_NONE || playedBytes > INT_MAX)
        return nullptr;

    context->MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }

    std::unique_ptr<OpenALSourceBuffer> created(new OpenALSourceBuffer(std::move(context)));
    created->m_format = *format;
    created->m_bytes = desc.dwBufferBytes;
    created->m_playedBytes = static_cast<uint32_t>(playedBytes);
    created->m_alFormat = alFormat;
    created->m_buffer = buffer;
    created->m_source = source;
    return created;
}

bool OpenALSourceBuffer::Lock(void** area, uint32_t* bytes)
{
    *area = nullptr;
    *bytes = 0;
    if (!IsSecondary() || !m_locked.Empty())
        return false;
    m_locked = StagingArea(m_playedBytes);
    if (m_locked.Empty())
        return false;
    *area = m_locked.Data();
    *bytes = m_bytes;
    return true;
}

bool OpenALSourceBuffer::Unlock(void* area, uint32_t bytes)
{
    if (m_locked.Empty() || area != m_locked.Data() || bytes != m_bytes)
        return false;
    const StagingArea locked = std::move(m_locked);

    // The PCM is little-endian; OpenAL takes host order.
    static_assert(std::endian::native == std::endian::little);
    MoveVorbisToOpenAL(locked.Data(), m_bytes / m_format.nBlockAlign, m_format.nChannels);

    m_context->MakeCurrent();
    alGetError();
    // A buffer still attached to its source cannot take new data.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alBufferData(m_buffer, m_alFormat, locked.Data(), static_cast<ALsizei>(m_playedBytes),
                 static_cast<ALsizei>(m_format.nSamplesPerSec));
    if (alGetError() != AL_NO_ERROR)
        return false;
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
    return alGetError() == AL_NO_ERROR;
}

bool OpenALSourceBuffer::Play(uint32_t flags)
{
    if (!IsSecondary())
        return false;
    m_context->MakeCurrent();
    alGetError();
    alSourcei(m_source, AL_LOOPING, (flags & DSBPLAY_LOOPING) ? AL_TRUE : AL_FALSE);
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // Playing again would restart an OpenAL source from its beginning.
    if (state != AL_PLAYING)
        alSourcePlay(m_source);
    return alGetError() == AL_NO_ERROR;
}

bool OpenALSourceBuffer::Stop()
{
    if (!IsSecondary())
        return false;
    m_context->MakeCurrent();
    alGetError();
    alSourcePause(m_source);
    return alGetError() == AL_NO_ERROR;
}

bool OpenALSourceBuffer::GetStatus(uint32_t* status)
{
    *status = 0;
    if (!IsSecondary())
        return true;
    m_context->MakeCurrent();
    alGetError();
    ALint state = AL_STOPPED;
    ALint looping = AL_FALSE;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_LOOPING, &looping);
    if (alGetError() != AL_NO_ERROR)
        return false;
    if (state == AL_PLAYING)
        *status = DSBSTATUS_PLAYING | (looping ? DSBSTATUS_LOOPING : 0);
    return true;
}

bool OpenALSourceBuffer::SetCurrentPosition(uint32_t position)
{
    if (!IsSecondary() || position >= m_bytes)
        return false;
    m_context->MakeCurrent();
    alGetError();
    alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(position / m_format.nBlockAlign));
    return alGetError() == AL_NO_ERROR;
}

} // namespace tarnwick
