#pragma once

#include "engine/segments/block_decisions.h"
#include "engine/segments/transient_mark_pass.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

using Block = VorbisPacketEncoder::Block;

// The blocks that the encode of the whole input places in a stretch of
// frames [begin, end), by their centres in frames from the first frame.
struct BlockWindow {
    int64_t begin = 0;
    int64_t end = 0;
    std::vector<Block> blocks;

    // Whether the whole encode has this very block.
    bool Has(const Block& block) const;
};

// Finds where the encode of the whole input places its blocks, without
// encoding it, and keeps those that fall into the windows asked for. The
// input is cut into pieces whose transient marks are gathered apart, each
// by whoever is free, at the same time; the block decisions are replayed
// over them in order as far as the pieces handed in reach, which takes
// next to no time.
class BlockGrid {
public:
    // Pieces begin at pieceBegins (0 first, increasing, multiples of 64),
    // the last ending at marksEnd; windows in the order of their ends, the
    // marks their blocks depend on before marksEnd.
    BlockGrid(std::vector<int64_t> pieceBegins, int64_t marksEnd, std::vector<BlockWindow> windows,
              int shortBlockFrames, int longBlockFrames);

    std::size_t PieceCount() const { return m_pieceBegins.size(); }
    int64_t PieceBegin(std::size_t k) const { return m_pieceBegins[k]; }
    int64_t PieceEnd(std::size_t k) const;

    // Takes the marks of piece k and replays the decisions they allow.
    void Add(std::size_t k, MarkPiece piece);

    // Windows before this one are complete and no longer change.
    std::size_t Filled() const { return m_filling; }
    const BlockWindow& Window(std::size_t k) const { return m_windows[k]; }

private:
    // Reads forward only, dropping each piece once it has read past it.
    bool Marked(int64_t frame);
    // The end of the pieces handed in one after the other from the first.
    int64_t MarksInOrderEnd() const;

    std::vector<int64_t> m_pieceBegins;
    int64_t m_marksEnd;
    std::vector<std::optional<MarkPiece>> m_pieces;
    std::vector<BlockWindow> m_windows;
    std::size_t m_filling = 0;
    BlockDecisionReplay m_replay;
    // The piece the replay reads now; the ones before it are dropped.
    std::size_t m_reading = 0;
};

} // namespace tarnwick
