#include "engine/segment_encoder.h"

#include "engine/sample_feed.h"

SegmentEncoder::SegmentEncoder(FilePtr input, const WaveLayout& layout, int64_t startFrame)
    : input_(std::move(input))
    , layout_(layout)
    , startFrame_(startFrame)
    , reader_(input_.get(), layout_)
{
}

bool SegmentEncoder::Setup(float quality)
{
    return encoder_.Setup(layout_.header.nChannels, layout_.header.nSamplesPerSec, quality);
}

EncodeStatus SegmentEncoder::EncodeUntil(int64_t granule, std::stop_token stop)
{
    if (!started_ && !reader_.Seek(startFrame_))
        return EncodeStatus::ReadFailed;
    started_ = true;
    const VorbisPacketEncoder::PacketSink keep = [this](ogg_packet& packet) {
        packets_.Append(packet, startFrame_);
        lastGranule_ = packet.granulepos + startFrame_;
        return true;
    };
    return FeedSamples(
        reader_, encoder_, [&](int frames) { return encoder_.Wrote(frames, keep); },
        [&] { return lastGranule_ >= granule; }, stop, ended_);
}
