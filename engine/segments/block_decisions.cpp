#include "engine/segments/block_decisions.h"

namespace tarnwick {

BlockDecisionReplay::BlockDecisionReplay(int shortBlockFrames, int longBlockFrames)
    : m_shortFrames(shortBlockFrames)
    , m_longFrames(longBlockFrames)
{
}

int64_t BlockDecisionReplay::MarksNeededBefore() const
{
    // A transient this far ahead still fits under a long block's window.
    return m_centre + Size(m_isLong) / 4 + m_longFrames / 2 + m_shortFrames / 4;
}

VorbisPacketEncoder::Block BlockDecisionReplay::Next(const Marked& marked)
{
    const int64_t searchEnd = MarksNeededBefore();
    // Where both sizes are the same, every block counts as short.
    bool nextIsLong = m_longFrames != m_shortFrames;
    // The search goes on from where the last one stopped; a mark at or
    // behind the block's centre is passed over for good.
    for (int64_t frame = m_cursor; frame < searchEnd; frame += VorbisPacketEncoder::kMarkStep) {
        m_cursor = frame;
        if (nextIsLong && frame > m_centre && marked(frame)) {
            nextIsLong = false;
            break;
        }
    }
    const Block block {m_centre, m_isLong};
    m_centre += Size(m_isLong) / 4 + Size(nextIsLong) / 4;
    m_isLong = nextIsLong;
    return block;
}

} // namespace tarnwick
