#pragma once

#include "engine/segments/segment_encoder.h"
#include "engine/vorbis/file_encode_session.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace tarnwick {

// Joins the packets of the encoders of consecutive segments into the stream
// the encode from the start makes, and writes it in order through the one
// Ogg stream of the session, so the pages come out as that encode's do.
//
// Where the next encoder's packets overlap the current one's, it takes over
// at the first block both encoded from the same analysis state: from the
// same state and the same samples on, the two make the same packets, so the
// stream goes on as the encode from the start's would. Agreeing packets
// alone show nothing: the state they leave out (a slowly decaying peak
// level, the envelope detector's history) can differ for many seconds of
// identical packets. Until the states meet the current encoder goes on, if
// need be over the whole of the next segment.
class StreamSplicer {
public:
    explicit StreamSplicer(FileEncodeSession& session);

    // The encoder of the first segment, started at the first frame.
    void Begin(std::unique_ptr<SegmentEncoder> first);

    // The encoder of the next segment, after it encoded its stretch (at
    // least one packet): it takes over where the two states meet, or else
    // the current encoder goes on over that stretch.
    EncodeStatus Add(std::unique_ptr<SegmentEncoder> next, std::stop_token stop);

    // The current encoder goes on until it has made a packet at or past
    // until, and writes as it goes the packets before writeBefore: no later
    // encoder starts before it, so they are the stream's.
    EncodeStatus Continue(int64_t until, int64_t writeBefore, std::stop_token stop);

    // Writes the rest of the stream, to its end.
    EncodeStatus Finish(std::stop_token stop);

    // The system's reason (errno) when the last call ended on a failed read.
    int ReadError() const { return m_current ? m_current->ReadError() : 0; }

    // The encoder whose packets are written now; what it makes past the
    // packets written waits for the next call.
    SegmentEncoder& Current() { return *m_current; }

    // The granule positions where an encoder took over from the one before,
    // in order.
    const std::vector<int64_t>& TakeOvers() const { return m_takeOvers; }

    // The granule position of the last packet written; read from any thread.
    int64_t WrittenUpTo() const { return m_writtenUpTo.load(std::memory_order_relaxed); }

private:
    struct TakeOver {
        std::size_t current = 0;
        std::size_t next = 0;
    };
    std::optional<TakeOver> FindTakeOver(SegmentEncoder& next) const;
    EncodeStatus WriteBefore(int64_t granule);
    EncodeStatus WriteFront(std::size_t count);

    FileEncodeSession& m_session;
    std::unique_ptr<SegmentEncoder> m_current;
    std::vector<int64_t> m_takeOvers;
    std::atomic<int64_t> m_writtenUpTo = 0;
};

} // namespace tarnwick
