/*
 * Places the input's blocks without encoding them and sorts them into windows by centre. Each
 * FillNext call goes on from where the last one left the reader and encoder, until at least one
 * more window is passed or the feed ends. The index filling_ carries over between calls: the
 * windows before it are complete.
 */
#include "engine/block_grid.h"

#include "engine/sample_feed.h"

#include <algorithm>

bool BlockWindow::Has(const Block& block) const
{
    // The search relies on blocks in ascending order of centre; an equal centre is not enough, the
    // blocks must compare equal too.
    const auto found = std::lower_bound(blocks.begin(), blocks.end(), block.centre,
                                        [](const Block& b, int64_t centre) { return b.centre < centre; });
    return found != blocks.end() && *found == block;
}

BlockGridPass::BlockGridPass(FilePtr input, const WaveLayout& layout, float quality, std::vector<BlockWindow> windows)
    : input_(std::move(input))
    , layout_(layout)
    , quality_(quality)
    , reader_(input_.get(), layout_)
    , windows_(std::move(windows))
{
}

EncodeStatus BlockGridPass::FillNext(std::stop_token stop)
{
    if (!started_) {
        started_ = true;
        if (!encoder_.Setup(layout_.header.nChannels, layout_.header.nSamplesPerSec, quality_))
            return EncodeStatus::WriteFailed;
        if (!reader_.Seek(0))
            return EncodeStatus::ReadFailed;
    }
    const VorbisPacketEncoder::BlockSink keep = [this](const Block& block) {
        while (filling_ < windows_.size() && block.centre >= windows_[filling_].end)
            ++filling_;
        // Windows may overlap: with [0, 100) and [80, 200), a block at 90 goes into both, while
        // one at 100 completes the first and goes into the second only.
        for (std::size_t k = filling_; k < windows_.size() && block.centre >= windows_[k].begin; ++k)
            windows_[k].blocks.push_back(block);
    };
    const std::size_t wanted = std::min(filling_ + 1, windows_.size());
    const EncodeStatus status = FeedSamples(
        reader_, encoder_,
        [&](int frames) {
            framesPlaced_ += frames;
            return encoder_.PlaceBlocks(frames, keep);
        },
        [&] { return filling_ >= wanted; }, stop, dataEnded_);
    // At the end of the data every window has all the blocks it will get.
    if (dataEnded_)
        filling_ = windows_.size();
    return status;
}
