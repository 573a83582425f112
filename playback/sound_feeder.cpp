#include "playback/sound_feeder.h"

#include "playback/audio_source.h"
#include "playback/openal_source_buffer.h"

#include <algorithm>
#include <chrono>

namespace tarnwick {

namespace {

// How often the thread looks for played pieces: often enough that the
// queue of most of a second does not run dry unless the thread is kept from
// running for that long, seldom enough to cost next to nothing.
constexpr std::chrono::milliseconds kRest {20};

} // namespace

SoundFeeder::SoundFeeder(CAudioSource& source, OpenALSourceBuffer& output, bool loop)
    : m_source(source)
    , m_output(output)
    , m_loop(loop)
    , m_piece(output.PieceBytes())
    , m_thread(&SoundFeeder::Run, this)
{
}

SoundFeeder::~SoundFeeder()
{
    Stop();
    m_source.SetCancel(nullptr);
}

void SoundFeeder::Stop()
{
    {
        const std::lock_guard lock(m_lock);
        m_stopRequested.store(true);
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_output.Halt();
    m_finished.store(true, std::memory_order_release);
}

bool SoundFeeder::Rest()
{
    std::unique_lock lock(m_lock);
    return !m_wake.wait_for(lock, kRest, [this] { return m_stopRequested.load(); });
}

size_t SoundFeeder::DecodePiece()
{
    const size_t frameBytes = m_output.Format().nBlockAlign;
    const size_t wanted = m_output.PieceFrames() * frameBytes;
    // Looping, a sound whose comments give a loop plays from its start to
    // the loop's end, then the loop again and again, as a game plays it.
    const CAudioSource::Loop* loop = m_loop && m_source.GetLoop() ? &*m_source.GetLoop() : nullptr;
    size_t filled = 0;
    while (filled < wanted && !m_stopRequested.load()) {
        size_t room = wanted - filled;
        if (loop)
            room = std::min(room, static_cast<size_t>(std::max<int64_t>(0, loop->end - m_source.Position())));
        const size_t got = m_source.Read(m_piece.data() + filled, room);
        filled += got;
        if (loop && m_source.Position() >= loop->end) {
            if (!m_source.SeekTo(loop->start))
                break;
            continue;
        }
        if (got > 0)
            continue;
        // Only a sound heard to its last frame starts over: one that broke
        // off would otherwise repeat its first part for ever.
        if (!m_loop || !m_source.AtEnd() || m_source.GetLength() == 0)
            break;
        m_source.Rewind();
    }
    return filled / frameBytes;
}

void SoundFeeder::Run()
{
    m_source.SetCancel(&m_stopRequested);
    m_source.Rewind();
    bool ended = false;
    do {
        if (!m_output.DeviceConnected())
            break;
        while (!ended && !m_stopRequested.load() && m_output.HasFreePiece()) {
            const size_t frames = DecodePiece();
            if (m_stopRequested.load())
                break;
            ended = frames < m_output.PieceFrames();
            if (frames > 0 && !m_output.Queue(m_piece.data(), frames))
                ended = true;
        }
        if (ended && !m_output.IsSounding())
            break;
    } while (Rest());
    m_finished.store(true, std::memory_order_release);
}

} // namespace tarnwick
