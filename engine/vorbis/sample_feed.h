#pragma once

#include "engine/vorbis/encode_status.h"
#include "engine/vorbis/vorbis_packet_encoder.h"
#include "engine/wave/wave_sample_reader.h"

#include <functional>
#include <stop_token>

namespace tarnwick {

// Reads samples from the reader's position on into the encoder's buffer and
// hands each block over through handOver(frames), which calls the encoder's
// Wrote or PlaceBlocks, until enough() holds or the end of the data has been
// handed over as 0 frames, ending the input; dataEnded tells the latter.
// Reading in the same blocks from the same frame on always gives the
// encoder the same calls. A failed handOver is a write failure.
EncodeStatus FeedSamples(WaveSampleReader& reader, VorbisPacketEncoder& encoder,
                         const std::function<bool(int frames)>& handOver, const std::function<bool()>& enough,
                         std::stop_token stop, bool& dataEnded);

} // namespace tarnwick
