#pragma once

#include <cstddef>
#include <cstdint>

// Moves interleaved 16-bit frames, in place, from the channel order that
// Vorbis decodes (e.g. 5.1: FL C FR BL BR LFE) into the order OpenAL's
// multichannel formats take (5.1: FL FR C LFE BL BR). Channel counts whose
// orders agree (1, 2, 4) and counts without a known layout are left as
// they are. A trailing partial frame is not touched.
void ReorderVorbisToOpenAL(uint8_t* samples, size_t bytes, uint16_t channels);
