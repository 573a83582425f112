#include "engine/segments/segment_encoder.h"

#include "engine/vorbis/sample_feed.h"

#include <algorithm>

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
    if (!m_encoder.Setup(m_layout.header, quality))
        return false;
    m_encoder.KeepCarriedStates();
    return true;
}

EncodeStatus SegmentEncoder::EncodeUntil(int64_t granule, std::stop_token stop)
{
    if (!m_started && !m_reader.Seek(m_startFrame))
        return EncodeStatus::ReadFailed;
    m_started = true;
    // Until a block's window lies wholly past the first frame read, the
    // samples it is made of are not those of the encode from the start: the
    // buffer before the first frame is filled by extrapolation.
    const int64_t comparableFrom = m_encoder.LongBlockFrames() / 2;
    const VorbisPacketEncoder::PacketSink keep = [this, comparableFrom](ogg_packet& packet) {
        m_packets.Append(packet, m_startFrame,
                         packet.granulepos >= comparableFrom ? &m_encoder.CarriedState() : nullptr);
        m_lastGranule = packet.granulepos + m_startFrame;
        return true;
    };
    return FeedSamples(
        m_reader, m_encoder, [&](int frames) { return m_encoder.Wrote(frames, keep); },
        [&] { return m_lastGranule >= granule; }, stop, m_ended);
}

} // namespace tarnwick

namespace tarnwick {

std::vector<SegmentEncoder::CarriedStateAt> SegmentEncoder::CarriedStates() const
{
    std::vector<CarriedStateAt> states;
    for (std::size_t k = 0; k < m_packets.Count(); ++k) {
        if (const std::optional<AnalysisStateDigest>& state = m_packets.CarriedState(k))
            states.push_back({m_packets.Granule(k), *state});
    }
    return states;
}

EncodeStatus SegmentEncoder::EncodeUntilMet(int64_t granule, const std::vector<CarriedStateAt>& next,
                                            std::stop_token stop)
{
    // How far the encoder goes on between looks.
    constexpr int64_t kLookingStep = 4096;
    // Packets made before this call may already meet the next encoder's.
    std::size_t looked = 0;
    while (looked < m_packets.Count() && !next.empty() && m_packets.Granule(looked) < next.front().granule)
        ++looked;
    EncodeStatus status = EncodeStatus::Done;
    for (;;) {
        for (; looked < m_packets.Count(); ++looked) {
            const std::optional<AnalysisStateDigest>& mine = m_packets.CarriedState(looked);
            const auto theirs =
                std::lower_bound(next.begin(), next.end(), m_packets.Granule(looked),
                                 [](const CarriedStateAt& state, int64_t at) { return state.granule < at; });
            if (mine && theirs != next.end() && theirs->granule == m_packets.Granule(looked) && theirs->state == *mine)
                return status;
        }
        if (status != EncodeStatus::Done || m_ended || m_lastGranule >= granule)
            return status;
        status = EncodeUntil(std::min(granule, m_lastGranule + kLookingStep), stop);
    }
}

} // namespace tarnwick
