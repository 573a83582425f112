#include "engine/segments/stream_splicer.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

namespace {

// How far the current encoder goes on before the two are compared again.
constexpr int64_t kComparingStep = 8192;
// How far an encoder goes on between writes when nothing waits on its packets.
constexpr int64_t kWritingStep = 65536;

} // namespace

StreamSplicer::StreamSplicer(FileEncodeSession& session)
    : m_session(session)
{
}

void StreamSplicer::Begin(std::unique_ptr<SegmentEncoder> first)
{
    m_current = std::move(first);
}

EncodeStatus StreamSplicer::Add(std::unique_ptr<SegmentEncoder> next, std::stop_token stop)
{
    EncodeStatus status = WriteBefore(next->Packets().Granule(0));
    while (status == EncodeStatus::Done) {
        PacketList& theirs = next->Packets();
        if (const std::optional<TakeOver> takeOver = FindTakeOver(*next)) {
            status = WriteFront(takeOver->current);
            theirs.DropFront(takeOver->next);
            m_takeOvers.push_back(theirs.Granule(0));
            m_current = std::move(next);
            return status;
        }
        // No later take-over can come before what the current encoder made
        // so far: it is the stream's.
        const int64_t myLast = m_current->LastGranule();
        status = WriteFront(m_current->Packets().Count());
        std::size_t passed = 0;
        while (passed < theirs.Count() && theirs.Granule(passed) <= myLast)
            ++passed;
        theirs.DropFront(passed);
        const int64_t nextLast = next->LastGranule();
        if (status != EncodeStatus::Done || m_current->Ended() || myLast >= nextLast)
            return status; // The current encoder has made the next one's stretch itself.
        status = m_current->EncodeUntil(std::min(myLast + kComparingStep, nextLast), stop);
    }
    return status;
}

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
    std::size_t j = 0;
    for (std::size_t i = 0; i < mine.Count(); ++i) {
        while (j < theirs.Count() && theirs.Granule(j) < mine.Granule(i))
            ++j;
        if (j == theirs.Count())
            return std::nullopt;
        if (theirs.Granule(j) != mine.Granule(i) || !mine.SameCarriedState(i, theirs, j))
            continue;
        // The same state makes the same packets; where it does not, the
        // state read leaves something out, and the current encoder goes on.
        bool same = true;
        for (std::size_t k = 0; same && i + k < mine.Count() && j + k < theirs.Count(); ++k)
            same = mine.Same(i + k, theirs, j + k);
        if (same)
            return TakeOver {i, j};
    }
    return std::nullopt;
}

EncodeStatus StreamSplicer::WriteFront(std::size_t count)
{
    PacketList& packets = m_current->Packets();
    for (std::size_t k = 0; k < count; ++k) {
        ogg_packet packet = packets.Packet(k);
        if (!m_session.AddPacket(packet))
            return EncodeStatus::WriteFailed;
        m_writtenUpTo.store(packet.granulepos, std::memory_order_relaxed);
    }
    packets.DropFront(count);
    return EncodeStatus::Done;
}

} // namespace tarnwick
