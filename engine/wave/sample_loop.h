#pragma once

#include "engine/wave/wave_chunk_walk.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tarnwick {

// A loop of the sound, in frames: the frames from start up to but not
// including start + length play again and again.
struct SampleLoop {
    int64_t start = 0;
    int64_t length = 0;

    bool operator==(const SampleLoop&) const = default;
};

// The first loop of a "smpl" chunk of a file with this many frames. The
// chunk's end frame is the loop's last frame, so the loop is one frame
// longer than end - start. Nothing where the chunk holds no whole loop, or
// where its loop does not lie inside the sound (start <= end < frames).
std::optional<SampleLoop> ReadSampleLoop(std::FILE* file, const ChunkSpan& sampler, int64_t frames);

} // namespace tarnwick
