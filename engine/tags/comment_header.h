#pragma once

#include "engine/tags/wave_description.h"

#include <vector>

namespace tarnwick {

// The comments of an output's header: ENCODER=enc alone, or with the
// input's description, its loop points first (LOOPSTART, LOOPLENGTH), then
// ENCODER=enc, then its tags. Some game engines find the loop by scanning
// the header's first 255 bytes for "LOOPSTART=" and digits up to a zero
// byte, so the loop comes first and each of its comments is followed by one
// whose length's low byte is no ASCII digit.
std::vector<Comment> OutputComments(const WaveDescription* description = nullptr);

} // namespace tarnwick
