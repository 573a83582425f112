#pragma once

#include <cstddef>
#include <cstdint>

namespace tarnwick {

// The channel count of the OpenAL format that plays a Vorbis channel count:
// 3 and 5 channels have no format of their own and go out as 5.1.
uint16_t OpenALChannels(uint16_t vorbisChannels);

// Moves interleaved 16-bit frames, in place, from the channel order that
// Vorbis decodes (e.g. 5.1: FL C FR BL BR LFE) into the order of the OpenAL
// format (5.1: FL FR C LFE BL BR). The area holds `frames` frames of
// OpenALChannels(channels) channels; the decoded frames fill its start.
// Speakers without a channel of their own get silence. Channel counts
// whose orders agree (1, 2, 4) and counts without a known layout are left
// as they are.
void MoveVorbisToOpenAL(uint8_t* samples, size_t frames, uint16_t channels);

} // namespace tarnwick
