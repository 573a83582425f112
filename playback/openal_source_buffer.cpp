/*
 * Streams 16-bit PCM through an OpenAL source fed by a small set of reused buffers. Queue fills a
 * buffer from the free list and appends it to the source, HasFreePiece brings played ones back,
 * and Halt frees them all at once. Queue refuses a piece while the free list is empty, so
 * HasFreePiece comes first. A source of 0 marks a primary buffer, which owns no AL objects.
 */
#include "playback/openal_source_buffer.h"

#include "playback/channel_layout.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace tarnwick {

namespace {

constexpr uint32_t kPiecesPerSecond = 8;
// An eighth of a second at 192 kHz; faster rates get shorter pieces, so a
// header's absurd rate costs no absurd memory.
constexpr size_t kMaxPieceFrames = 24000;

bool IsPlayablePcm(const WaveFormat& format)
{
    // The rate is capped at INT_MAX because alBufferData takes it as a signed ALsizei.
    return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 16 && format.nChannels > 0
        && format.nBlockAlign == format.nChannels * 2 && format.nSamplesPerSec > 0 && format.nSamplesPerSec <= INT_MAX;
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
    alSourceStop(m_source);
    // The source goes first, since OpenAL refuses to delete buffers still attached to one.
    alDeleteSources(1, &m_source);
    alDeleteBuffers(static_cast<ALsizei>(m_pieces.size()), m_pieces.data());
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
    const uint16_t playedChannels = OpenALChannels(format->nChannels);
    const ALenum alFormat = context->PcmFormatFor(playedChannels);
    if (alFormat == AL_NONE)
        return nullptr;

    context->MakeCurrent();
    // Clears any older error, so that the check below reports only this allocation.
    alGetError();
    std::array<ALuint, kQueueLength> pieces {};
    alGenBuffers(static_cast<ALsizei>(pieces.size()), pieces.data());
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // No object owns the buffers yet, so they are released by hand.
        alDeleteBuffers(static_cast<ALsizei>(pieces.size()), pieces.data());
        return nullptr;
    }

    std::unique_ptr<OpenALSourceBuffer> created(new OpenALSourceBuffer(std::move(context)));
    created->m_format = *format;
    created->m_playedChannels = playedChannels;
    // 44100 Hz gives 5512 frames. The lower bound keeps rates under 8 Hz from yielding empty
    // pieces.
    created->m_pieceFrames = std::clamp<size_t>(format->nSamplesPerSec / kPiecesPerSecond, 1, kMaxPieceFrames);
    created->m_alFormat = alFormat;
    created->m_source = source;
    created->m_pieces = pieces;
    created->m_free = pieces;
    created->m_freeCount = pieces.size();
    return created;
}

size_t OpenALSourceBuffer::PieceBytes() const
{
    // Sized by the played channels, because Queue widens frames in place: 5512 frames of a
    // 5-channel sound take 5512 * 6 * 2 = 66144 bytes.
    return m_pieceFrames * m_playedChannels * sizeof(int16_t);
}

ALint OpenALSourceBuffer::SourceInt(ALenum parameter) const
{
    ALint value = 0;
    alGetSourcei(m_source, parameter, &value);
    return value;
}

void OpenALSourceBuffer::Unqueue(ALint count)
{
    // Capped at the pieces in the queue, so the ids written below stay inside m_free: with 3 of 8
    // free, at most 5 come back.
    count = std::min(count, static_cast<ALint>(kQueueLength - m_freeCount));
    if (count <= 0)
        return;
    alSourceUnqueueBuffers(m_source, count, m_free.data() + m_freeCount);
    m_freeCount += static_cast<size_t>(count);
}

bool OpenALSourceBuffer::HasFreePiece()
{
    if (!IsSecondary())
        return false;
    m_context->MakeCurrent();
    // A source only stands still with its whole queue heard (Queue sees to
    // that), so every piece it counts as processed is free again.
    Unqueue(SourceInt(AL_BUFFERS_PROCESSED));
    return m_freeCount > 0;
}

bool OpenALSourceBuffer::Queue(uint8_t* samples, size_t frames)
{
    if (!IsSecondary() || m_freeCount == 0 || frames == 0 || frames > m_pieceFrames)
        return false;
    // The PCM is little-endian; OpenAL takes host order.
    static_assert(std::endian::native == std::endian::little);
    MoveVorbisToOpenAL(samples, frames, m_format.nChannels);

    m_context->MakeCurrent();
    alGetError();
    // The piece stays on the free list until it is queued, so a failure before that does not lose
    // it.
    const ALuint piece = m_free[m_freeCount - 1];
    alBufferData(piece, m_alFormat, samples, static_cast<ALsizei>(frames * m_playedChannels * sizeof(int16_t)),
                 static_cast<ALsizei>(m_format.nSamplesPerSec));
    if (alGetError() != AL_NO_ERROR)
        return false;

    // A source that ran dry has stopped; it starts again with the new
    // piece, without replaying the pieces it already played.
    const ALint before = SourceInt(AL_SOURCE_STATE);
    if (before == AL_STOPPED)
        Unqueue(SourceInt(AL_BUFFERS_QUEUED));
    // The source may run dry between the first state check and the append. These older pieces have
    // then been played and must come off before the restart, or they would sound again; the new
    // piece behind them stays.
    const ALint heard = SourceInt(AL_BUFFERS_QUEUED);
    alSourceQueueBuffers(m_source, 1, &piece);
    if (alGetError() != AL_NO_ERROR)
        return false;
    // Must come before Unqueue, which writes returned ids from m_freeCount on and takes its cap
    // from it.
    --m_freeCount;
    const ALint after = SourceInt(AL_SOURCE_STATE);
    if (after == AL_STOPPED)
        Unqueue(heard);
    // Also starts a new source, which is not playing yet when its first piece arrives.
    if (after != AL_PLAYING)
        alSourcePlay(m_source);
    return alGetError() == AL_NO_ERROR;
}

bool OpenALSourceBuffer::IsSounding()
{
    if (!IsSecondary())
        return false;
    m_context->MakeCurrent();
    return SourceInt(AL_SOURCE_STATE) == AL_PLAYING;
}

void OpenALSourceBuffer::Halt()
{
    if (!IsSecondary())
        return;
    m_context->MakeCurrent();
    // The queue can only be detached from a source that is not playing, so the stop comes first.
    alSourceStop(m_source);
    // A stopped source lets go of its whole queue at once.
    alSourcei(m_source, AL_BUFFER, 0);
    // With nothing queued, the whole set is free again, whatever order the ids were in.
    m_free = m_pieces;
    m_freeCount = m_pieces.size();
}

} // namespace tarnwick
