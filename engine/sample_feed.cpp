/*
 * Moves one block of samples from the reader to the encoder and reports how that step ended.
 */
#include "engine/sample_feed.h"

FeedStep FeedNextSamples(WaveSampleReader& reader, VorbisPacketEncoder& encoder,
                         const std::function<bool(int frames)>& handOver)
{
    const int frames = reader.Read(encoder.Buffer(WaveSampleReader::kFramesPerRead));
    // Checked first, so that the failure value never reaches handOver as a frame count.
    if (frames == WaveSampleReader::kReadFailed)
        return FeedStep::ReadFailed;
    if (!handOver(frames))
        return FeedStep::HandOverFailed;
    return frames == 0 ? FeedStep::End : FeedStep::More;
}
