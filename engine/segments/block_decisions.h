#pragma once

#include "engine/vorbis/vorbis_packet_encoder.h"

#include <cstdint>
#include <functional>

namespace tarnwick {

// The choice between a short and a long block that libvorbis makes at each
// block, replayed from the envelope detector's transient marks alone. The
// marks of a stretch of sound depend on that stretch and a few hundred
// frames before it, while the choices depend on every choice before: a
// stretch of long blocks keeps the place the last short block left it at.
// Replayed from the first frame over the marks of the whole input, the
// blocks are those of the encode from the start.
class BlockDecisionReplay {
public:
    using Block = VorbisPacketEncoder::Block;
    // Whether the step of marks at this frame holds a transient.
    using Marked = std::function<bool(int64_t frame)>;

    BlockDecisionReplay(int shortBlockFrames, int longBlockFrames);

    // The next decision looks at the marks before this frame.
    int64_t MarksNeededBefore() const;
    // The block at the current place, and the place and size of the next.
    Block Next(const Marked& marked);

private:
    int Size(bool isLong) const { return isLong ? m_longFrames : m_shortFrames; }

    int m_shortFrames;
    int m_longFrames;
    // The stream starts on a short block centred on its first frame, with
    // the search for transients there too.
    int64_t m_centre = 0;
    bool m_isLong = false;
    int64_t m_cursor = 0;
};

} // namespace tarnwick
