#include "engine/block_grid.h"

#include "engine/sample_feed.h"

#include <algorithm>

bool BlockWindow::Has(const Block& block) const
{
    const auto found = std::lower_bound(blocks.begin(), blocks.end(), block.centre,
                                        [](const Block& b, int64_t centre) { return b.centre < centre; });
    return found != blocks.end() && *found == block;
}

BlockGridPass::BlockGridPass(std::vector<BlockWindow> windows)
    : windows_(std::move(windows))
{
}

EncodeStatus BlockGridPass::Run(std::FILE* input, const WaveLayout& layout, float quality, std::stop_token stop)
{
    WaveSampleReader reader(input, layout);
    VorbisPacketEncoder encoder;
    // Windows before this one are complete: the blocks have gone past them.
    std::size_t filling = 0;
    const VorbisPacketEncoder::BlockSink keep = [&](const Block& block) {
        while (filling < windows_.size() && block.centre >= windows_[filling].end)
            ++filling;
        for (std::size_t k = filling; k < windows_.size() && block.centre >= windows_[k].begin; ++k)
            windows_[k].blocks.push_back(block);
    };
    const auto placeAndPublish = [&](int frames) {
        const bool placed = encoder.PlaceBlocks(frames, keep);
        Publish(filling, false);
        return placed;
    };
    bool dataEnded = false;
    EncodeStatus status = EncodeStatus::WriteFailed;
    if (encoder.Setup(layout.header.nChannels, layout.header.nSamplesPerSec, quality))
        status = reader.Seek(0) ? FeedSamples(reader, encoder, placeAndPublish,
                                              [&] { return filling == windows_.size(); }, stop, dataEnded)
                                : EncodeStatus::ReadFailed;
    readError_ = reader.Error();
    // At the end of the data every window has all the blocks it will get.
    Publish(dataEnded ? windows_.size() : filling, true);
    return status;
}

void BlockGridPass::Publish(std::size_t filled, bool ended)
{
    {
        const std::lock_guard lock(mutex_);
        if (filled == filled_ && ended == ended_)
            return;
        filled_ = std::max(filled_, filled);
        ended_ = ended_ || ended;
    }
    published_.notify_all();
}

const BlockWindow* BlockGridPass::Wait(std::size_t k)
{
    std::unique_lock lock(mutex_);
    published_.wait(lock, [&] { return k < filled_ || ended_; });
    return k < filled_ ? &windows_[k] : nullptr;
}
