#include "engine/segments/block_grid.h"

#include "engine/vorbis/sample_feed.h"

#include <algorithm>

namespace tarnwick {

bool BlockWindow::Has(const Block& block) const
{
    const auto found = std::lower_bound(blocks.begin(), blocks.end(), block.centre,
                                        [](const Block& b, int64_t centre) { return b.centre < centre; });
    return found != blocks.end() && *found == block;
}

BlockGridPass::BlockGridPass(FilePtr input, const WaveLayout& layout, float quality, std::vector<BlockWindow> windows)
    : m_input(std::move(input))
    , m_layout(layout)
    , m_quality(quality)
    , m_reader(m_input.get(), m_layout)
    , m_windows(std::move(windows))
{
}

EncodeStatus BlockGridPass::FillNext(std::stop_token stop)
{
    if (!m_started) {
        m_started = true;
        if (!m_encoder.Setup(m_layout.header.nChannels, m_layout.header.nSamplesPerSec, m_quality))
            return EncodeStatus::WriteFailed;
        if (!m_reader.Seek(0))
            return EncodeStatus::ReadFailed;
    }
    const VorbisPacketEncoder::BlockSink keep = [this](const Block& block) {
        while (m_filling < m_windows.size() && block.centre >= m_windows[m_filling].end)
            ++m_filling;
        for (std::size_t k = m_filling; k < m_windows.size() && block.centre >= m_windows[k].begin; ++k)
            m_windows[k].blocks.push_back(block);
    };
    const std::size_t wanted = std::min(m_filling + 1, m_windows.size());
    const EncodeStatus status = FeedSamples(
        m_reader, m_encoder,
        [&](int frames) {
            m_framesPlaced += frames;
            return m_encoder.PlaceBlocks(frames, keep);
        },
        [&] { return m_filling >= wanted; }, stop, m_dataEnded);
    // At the end of the data every window has all the blocks it will get.
    if (m_dataEnded)
        m_filling = m_windows.size();
    return status;
}

} // namespace tarnwick
