#pragma once

#include "engine/vorbis_packet_encoder.h"
#include "engine/wave_sample_reader.h"

#include <functional>

enum class FeedStep { More, End, ReadFailed, HandOverFailed };

// Reads the next samples into the encoder's buffer and hands them over
// through handOver(frames), which calls the encoder's Wrote or PlaceBlocks.
// At the end of the data it hands over 0 frames, ending the input, and gives
// End; reading in the same blocks from the same frame on always gives the
// encoder the same calls.
FeedStep FeedNextSamples(WaveSampleReader& reader, VorbisPacketEncoder& encoder,
                         const std::function<bool(int frames)>& handOver);
