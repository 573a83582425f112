#pragma once

#include "engine/files/regular_file.h"
#include "engine/vorbis/encode_status.h"
#include "engine/vorbis/packet_list.h"
#include "engine/vorbis/vorbis_packet_encoder.h"
#include "engine/wave/wave_sample_reader.h"

#include <cstdint>
#include <stop_token>
#include <vector>

namespace tarnwick {

// An encoder started at some frame of the input, with a reading of its own,
// that makes the packets of its stretch and can go on past it when asked.
class SegmentEncoder {
public:
    SegmentEncoder(FilePtr input, const WaveLayout& layout, int64_t startFrame);
    SegmentEncoder(const SegmentEncoder&) = delete;
    SegmentEncoder& operator=(const SegmentEncoder&) = delete;

    // Sets the encoder up as the whole file's; false when it cannot be.
    bool Setup(float quality);

    // Encodes on until it has made a packet whose granule position reaches
    // granule, or to the end of the stream. The packets, granule positions
    // counted from the first frame of the data, collect in Packets(), each
    // with the analysis state its block was encoded from once the block's
    // samples are all the input's own.
    EncodeStatus EncodeUntil(int64_t granule, std::stop_token stop);

    // The granule positions and carried states of the packets made so far,
    // for an encoder of the segment before to tell where it can stop.
    struct CarriedStateAt {
        int64_t granule = 0;
        AnalysisStateDigest state;
    };
    std::vector<CarriedStateAt> CarriedStates() const;

    // Encodes on as EncodeUntil does, but stops at the first packet, made
    // now or before, that was encoded from the same analysis state as the
    // one of the next encoder at the same granule position (from there on
    // the two make the same packets): the rest is the next encoder's.
    EncodeStatus EncodeUntilMet(int64_t granule, const std::vector<CarriedStateAt>& next, std::stop_token stop);

    bool Ended() const { return m_ended; }
    // The system's reason (errno) when the last call ended on a failed read.
    int ReadError() const { return m_reader.Error(); }
    // The granule position of the last packet made; -1 before the first.
    int64_t LastGranule() const { return m_lastGranule; }
    PacketList& Packets() { return m_packets; }

private:
    FilePtr m_input;
    WaveLayout m_layout;
    int64_t m_startFrame;
    WaveSampleReader m_reader;
    VorbisPacketEncoder m_encoder;
    PacketList m_packets;
    int64_t m_lastGranule = -1;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace tarnwick
