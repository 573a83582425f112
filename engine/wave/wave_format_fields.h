#pragma once

#include "engine/wave/wave_header.h"

#include <cstddef>

namespace tarnwick {

// The format fields lie in 16 bytes, in the same order, both at offset 20 of
// the common header and at the start of a "fmt " chunk.
inline constexpr std::size_t kFormatFieldsSize = 16;

// Takes the six format fields from kFormatFieldsSize little-endian bytes.
WaveHeader ParseFormatFields(const unsigned char* fields);

} // namespace tarnwick
