/*
 * Encodes one input from a given frame and keeps the packets in memory, going on from where it
 * stopped when called with a later granule.
 */
#include "engine/segment_encoder.h"

#include "engine/sample_feed.h"

namespace tarnwick {

SegmentEncoder::SegmentEncoder(FilePtr input, const WaveLayout& layout, int64_t startFrame)
    : m_input(std::move(input))
    , m_layout(layout)
    , m_startFrame(startFrame)
    , m_reader(m_input.get(), m_layout)
{
}

bool SegmentEncoder::Setup(float quality)
{
    return m_encoder.Setup(m_layout.header.nChannels, m_layout.header.nSamplesPerSec, quality);
}

EncodeStatus SegmentEncoder::EncodeUntil(int64_t granule, std::stop_token stop)
{
    // Only the first call seeks; later ones read on.
    if (!m_started && !m_reader.Seek(m_startFrame))
        return EncodeStatus::ReadFailed;
    m_started = true;
    const VorbisPacketEncoder::PacketSink keep = [this](ogg_packet& packet) {
        m_packets.Append(packet, m_startFrame);
        // Shifted to positions in the whole input: granule 1024 with start frame 5000 is kept as
        // 6024.
        m_lastGranule = packet.granulepos + m_startFrame;
        return true;
    };
    return FeedSamples(
        m_reader, m_encoder, [&](int frames) { return m_encoder.Wrote(frames, keep); },
        [&] { return m_lastGranule >= granule; }, stop, m_ended);
}

} // namespace tarnwick
