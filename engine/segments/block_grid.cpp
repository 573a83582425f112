/*
 * Stores pieces of transient marks in whatever order they arrive and replays block decisions over
 * the unbroken run from the first piece. Each Add may extend that run; the replay then goes on
 * from where it stopped and sorts the blocks into the windows. Since centres only grow, windows
 * fill front to back and pieces already read can be freed.
 */
#include "engine/segments/block_grid.h"

#include <algorithm>

namespace tarnwick {

bool BlockWindow::Has(const Block& block) const
{
    // The binary search relies on Add appending blocks by rising centre.
    const auto found = std::lower_bound(blocks.begin(), blocks.end(), block.centre,
                                        [](const Block& b, int64_t centre) { return b.centre < centre; });
    return found != blocks.end() && *found == block;
}

BlockGrid::BlockGrid(std::vector<int64_t> pieceBegins, int64_t marksEnd, std::vector<BlockWindow> windows,
                     int shortBlockFrames, int longBlockFrames)
    : m_pieceBegins(std::move(pieceBegins))
    , m_marksEnd(marksEnd)
    , m_pieces(m_pieceBegins.size())
    , m_windows(std::move(windows))
    , m_replay(shortBlockFrames, longBlockFrames)
{
}

int64_t BlockGrid::PieceEnd(std::size_t k) const
{
    return k + 1 < m_pieceBegins.size() ? m_pieceBegins[k + 1] : m_marksEnd;
}

void BlockGrid::Add(std::size_t k, MarkPiece piece)
{
    m_pieces[k] = std::move(piece);
    const int64_t marksEnd = MarksInOrderEnd();
    while (m_filling < m_windows.size() && m_replay.MarksNeededBefore() <= marksEnd) {
        const Block block = m_replay.Next([this](int64_t frame) { return Marked(frame); });
        // A window closes only once a block lands at or past its exclusive end.
        while (m_filling < m_windows.size() && block.centre >= m_windows[m_filling].end)
            ++m_filling;
        // Windows may overlap, so one block can go into several.
        for (std::size_t w = m_filling; w < m_windows.size() && block.centre >= m_windows[w].begin; ++w)
            m_windows[w].blocks.push_back(block);
    }
    // The windows lie before the end of the marks: with every piece in,
    // they have all the blocks they will get.
    if (marksEnd == m_marksEnd)
        m_filling = m_windows.size();
}

int64_t BlockGrid::MarksInOrderEnd() const
{
    // Counting starts at m_reading because the pieces before it have been emptied and would look
    // like gaps.
    std::size_t k = m_reading;
    while (k < m_pieces.size() && m_pieces[k])
        ++k;
    return k == 0 ? 0 : PieceEnd(k - 1);
}

bool BlockGrid::Marked(int64_t frame)
{
    // Add replays only while the marks needed lie within the unbroken run, so this stops at a
    // piece that is present.
    while (frame >= PieceEnd(m_reading)) {
        m_pieces[m_reading].reset();
        ++m_reading;
    }
    const MarkPiece& piece = *m_pieces[m_reading];
    const auto index = static_cast<std::size_t>((frame - piece.begin) / VorbisPacketEncoder::kMarkStep);
    return index < piece.marks.size() && piece.marks[index];
}

} // namespace tarnwick
