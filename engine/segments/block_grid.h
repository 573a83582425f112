#pragma once

#include "engine/vorbis/encode_status.h"
#include "engine/vorbis/vorbis_packet_encoder.h"
#include "engine/wave/input_file.h"
#include "engine/wave/wave_layout.h"
#include "engine/wave/wave_sample_reader.h"

#include <cstdint>
#include <stop_token>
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

// Places the blocks of the whole input, exactly as its one encode would,
// without encoding them, and keeps those that fall into the windows asked
// for. It runs a stretch at a time, so that encoders that need a window can
// start as soon as the pass has gone past it.
class BlockGridPass {
public:
    // Reads input, which no one else reads meanwhile; windows in the order
    // of their ends.
    BlockGridPass(FilePtr input, const WaveLayout& layout, float quality, std::vector<BlockWindow> windows);
    BlockGridPass(const BlockGridPass&) = delete;
    BlockGridPass& operator=(const BlockGridPass&) = delete;

    // Goes on until one more window is complete, or every window at the end
    // of the data.
    EncodeStatus FillNext(std::stop_token stop);

    // Windows before this one are complete and no longer change.
    std::size_t Filled() const { return m_filling; }
    const BlockWindow& Window(std::size_t k) const { return m_windows[k]; }
    // The frames handed to the encoder so far.
    int64_t FramesPlaced() const { return m_framesPlaced; }
    // The system's reason (errno) when the pass ended on a failed read.
    int ReadError() const { return m_reader.Error(); }

private:
    FilePtr m_input;
    WaveLayout m_layout;
    float m_quality;
    WaveSampleReader m_reader;
    VorbisPacketEncoder m_encoder;
    std::vector<BlockWindow> m_windows;
    std::size_t m_filling = 0;
    int64_t m_framesPlaced = 0;
    bool m_started = false;
    bool m_dataEnded = false;
};

} // namespace tarnwick
