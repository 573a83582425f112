#pragma once

#include "tests/support/wav_builder.h"

#include <vector>

namespace tarnwick {

// Small inputs the reader's tests share.
inline const WavFormat kStereo {};
inline const std::vector<int16_t> kEightSamples {1, -1, 2, -2, 3, -3, 4, -4};
inline const Bytes kList = ByteWriter().Id("INFO").Id("ISFT").U32(4).Append({'a', 'b', 'c', 0}).bytes();

} // namespace tarnwick
