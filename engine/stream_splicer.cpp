/*
 * Writes one stream from a chain of encoders, changing from one to the next where both made the
 * same packets over a long enough stretch. Begin sets the first encoder and must come before the
 * other calls, which dereference it. Add tries to hand over to a new encoder, Continue carries the
 * current one on, and Finish runs it to its end. Packets wait in the current encoder's list until
 * written, and only waiting ones can still be compared.
 */
#include "engine/stream_splicer.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

namespace {

// The least the current encoder goes on by before the two are compared again.
constexpr int64_t kLeastGoingOn = 4096;
// How far an encoder goes on between writes when nothing waits on its packets.
constexpr int64_t kWritingStep = 65536;

} // namespace

StreamSplicer::StreamSplicer(FileEncodeSession& session, int channels, int64_t agreementFrames)
    : m_session(session)
    , m_channels(channels)
    , m_agreementFrames(agreementFrames)
{
}

void StreamSplicer::Begin(std::unique_ptr<SegmentEncoder> first)
{
    m_current = std::move(first);
}

// Needs a next with at least one packet, as its first granule is read at once. Done does not mean
// that next took over: it is discarded when the current encoder ends or catches up with it first.
EncodeStatus StreamSplicer::Add(std::unique_ptr<SegmentEncoder> next, std::stop_token stop)
{
    // Packets before next's first have no counterpart to match, so they need not wait.
    EncodeStatus status = WriteBefore(next->Packets().Granule(0));
    while (status == EncodeStatus::Done) {
        if (const std::optional<TakeOver> takeOver = FindTakeOver(*next)) {
            status = WriteFront(takeOver->current);
            // The run's first packet and all after it come from next, so neither side's copy is
            // written twice.
            next->Packets().DropFront(takeOver->next);
            m_current = std::move(next);
            ++m_takeOvers;
            return status;
        }
        const int64_t nextLast = next->LastGranule();
        const int64_t myLast = m_current->LastGranule();
        if (m_current->Ended() || myLast >= nextLast)
            return status; // The current encoder has made the next one's stretch itself.
        // With myLast 10000, an agreement of 2000 and nextLast 12000, the step of 4096 is cut to
        // end at 12000.
        status = m_current->EncodeUntil(std::min(myLast + std::max(m_agreementFrames, kLeastGoingOn), nextLast), stop);
    }
    return status;
}

// Packets at or after writeBefore stay in the list, where a later Add can still match them.
EncodeStatus StreamSplicer::Continue(int64_t until, int64_t writeBefore, std::stop_token stop)
{
    EncodeStatus status = WriteBefore(writeBefore);
    while (status == EncodeStatus::Done && !m_current->Ended() && m_current->LastGranule() < until) {
        status = m_current->EncodeUntil(std::min(until, m_current->LastGranule() + kWritingStep), stop);
        if (status == EncodeStatus::Done)
            status = WriteBefore(writeBefore);
    }
    return status;
}

EncodeStatus StreamSplicer::Finish(std::stop_token stop)
{
    constexpr int64_t kEver = std::numeric_limits<int64_t>::max();
    return Continue(kEver, kEver, stop);
}

EncodeStatus StreamSplicer::WriteBefore(int64_t granule)
{
    const PacketList& packets = m_current->Packets();
    std::size_t count = 0;
    while (count < packets.Count() && packets.Granule(count) < granule)
        ++count;
    return WriteFront(count);
}

std::optional<StreamSplicer::TakeOver> StreamSplicer::FindTakeOver(SegmentEncoder& next) const
{
    const PacketList& mine = m_current->Packets();
    const PacketList& theirs = next.Packets();
    std::optional<TakeOver> run;
    int64_t soundInRun = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < mine.Count() && j < theirs.Count()) {
        const int64_t granule = mine.Granule(i);
        const int64_t theirGranule = theirs.Granule(j);
        if (granule == theirGranule && mine.Same(i, theirs, j)) {
            if (!run) {
                run = TakeOver {i, j};
                soundInRun = 0;
            } else if (mine.CodesSound(i, m_channels)) {
                // A run's first packet adds nothing: sounding packets at 1000, 2024 and 3048 count
                // as 2048 frames.
                soundInRun += granule - mine.Granule(i - 1);
            }
            ++i;
            ++j;
            continue;
        }
        // A packet only one of them has, or one they disagree on.
        run.reset();
        // The lower granule moves on alone; equal granules with different packets move both.
        i += granule <= theirGranule ? 1 : 0;
        j += theirGranule <= granule ? 1 : 0;
    }
    // The agreement must reach to the last packet the current encoder made.
    if (run && i == mine.Count() && soundInRun >= m_agreementFrames)
        return run;
    return std::nullopt;
}

EncodeStatus StreamSplicer::WriteFront(std::size_t count)
{
    PacketList& packets = m_current->Packets();
    for (std::size_t k = 0; k < count; ++k) {
        ogg_packet packet = packets.Packet(k);
        if (!m_session.AddPacket(packet))
            return EncodeStatus::WriteFailed;
    }
    // Dropped only once all are accepted; after a failure the list still holds packets already
    // added.
    packets.DropFront(count);
    return EncodeStatus::Done;
}

} // namespace tarnwick
