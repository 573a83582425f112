#pragma once

#include "engine/encode_status.h"
#include "engine/vorbis_packet_encoder.h"
#include "engine/wave_layout.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <stop_token>
#include <vector>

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
// for. Each window is handed out as soon as the pass has gone past it, so
// that encoders that need it can start while the pass goes on.
class BlockGridPass {
public:
    // Windows in the order of their ends.
    explicit BlockGridPass(std::vector<BlockWindow> windows);

    // Runs the pass over the input, which no one else reads meanwhile.
    EncodeStatus Run(std::FILE* input, const WaveLayout& layout, float quality, std::stop_token stop);

    // The system's reason (errno) when the pass ended on a failed read.
    int ReadError() const { return readError_; }

    // Waits until the pass has filled window k; nullptr when the pass ended
    // without it (a failure or a stop).
    const BlockWindow* Wait(std::size_t k);

private:
    void Publish(std::size_t filled, bool ended);

    std::vector<BlockWindow> windows_;
    std::mutex mutex_;
    std::condition_variable published_;
    std::size_t filled_ = 0;
    bool ended_ = false;
    int readError_ = 0;
};
