/*
 * Moves samples block by block from the reader into the encoder, looking at enough and then at the
 * stop request before each read, so neither cuts a block short.
 */
#include "engine/vorbis/sample_feed.h"

namespace tarnwick {

EncodeStatus FeedSamples(WaveSampleReader& reader, VorbisPacketEncoder& encoder,
                         const std::function<bool(int frames)>& handOver, const std::function<bool()>& enough,
                         std::stop_token stop, bool& dataEnded)
{
    while (!dataEnded && !enough()) {
        if (stop.stop_requested())
            return EncodeStatus::Stopped;
        const int frames = reader.Read(encoder.Buffer(WaveSampleReader::kFramesPerRead));
        if (frames == WaveSampleReader::kReadFailed)
            return EncodeStatus::ReadFailed;
        if (!handOver(frames))
            return EncodeStatus::WriteFailed;
        // Set after the hand-over, so that the 0 frames which end the input reach the encoder
        // before the loop stops.
        dataEnded = frames == 0;
    }
    return EncodeStatus::Done;
}

} // namespace tarnwick
