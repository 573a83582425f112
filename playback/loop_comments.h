#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <vorbis/codec.h>

namespace tarnwick {

// The loop that a stream's LOOPSTART and LOOPLENGTH comments give, as game
// engines read them: in samples, the names in any case, the loop's end
// exclusive. Its first and one past its last frame, where both are decimal
// numbers and the loop is not empty and ends inside a sound of this many
// frames; else nothing.
std::optional<std::pair<int64_t, int64_t>> LoopOfComments(const vorbis_comment* comments, int64_t frames);

} // namespace tarnwick
