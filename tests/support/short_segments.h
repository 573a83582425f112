#pragma once

#include "engine/segments/segment_plan.h"

#include <cstdint>

namespace tarnwick {

// Segments of three seconds: a few seconds of sound are cut into several,
// and whole encodes stay quick, yet each encoder starts early enough for
// the hidden state of most signals to catch up.
inline SegmentParameters ShortSegments(uint32_t rate)
{
    const auto seconds = [rate](double s) { return static_cast<int64_t>(s * rate); };
    // A cut that finds no start tries earlier ones, as the default plan does.
    return {seconds(3), seconds(2), seconds(0.5), 0, 0, false, seconds(0.15), 9};
}

} // namespace tarnwick
