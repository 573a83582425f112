/*
 * Checks that BlockGrid, given transient marks gathered piece by piece, finds the same blocks as
 * one pass over the whole input. Each case writes an eight-second WAV, gathers the marks of each
 * piece from it and adds the pieces from last to first. The reference pass places its blocks from
 * frame 0, and each window must hold exactly the reference blocks centred in it.
 */
#include "engine/files/regular_file.h"
#include "engine/segments/block_grid.h"
#include "engine/vorbis/sample_feed.h"
#include "engine/wave/wave_reader.h"
#include "engine/wave/wave_sample_reader.h"
#include "tests/support/segment_signals.h"
#include "tests/support/temp_dir.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

struct ReplayCase {
    const char* name;
    Signal signal;
    uint16_t channels;
    uint32_t rate;
    float quality;
};

std::ostream& operator<<(std::ostream& out, const ReplayCase& c)
{
    return out << c.name;
}

// The blocks the encode from the start places, as it places them.
std::vector<Block> BlocksFromTheStart(std::FILE* input, const WaveLayout& layout, float quality)
{
    VorbisPacketEncoder encoder;
    EXPECT_TRUE(encoder.Setup(layout.header, quality));
    WaveSampleReader reader(input, layout);
    EXPECT_TRUE(reader.Seek(0));
    std::vector<Block> blocks;
    bool dataEnded = false;
    FeedSamples(
        reader, encoder,
        [&](int frames) { return encoder.PlaceBlocks(frames, [&](const Block& b) { blocks.push_back(b); }); },
        [] { return false; }, {}, dataEnded);
    return blocks;
}

class BlockGridReplay : public testing::TestWithParam<ReplayCase> {};

// The pieces' marks, gathered apart and handed in out of order, give the
// blocks of the encode from the start in every window, including a steady
// tone's long blocks, which keep the place the last transient left them at,
// and a stream whose two block sizes are the same.
TEST_P(BlockGridReplay, FindsTheBlocksOfTheEncodeFromTheStart)
{
    const ReplayCase& c = GetParam();
    const int64_t second = c.rate;
    TempDir dir;
    WriteFile(dir / "in.wav", MakeWav(c.signal, c.channels, c.rate, 8 * second));
    const FilePtr input = OpenRegularFileForReading(dir / "in.wav");
    const WaveLayout layout = *ReadWaveLayout(input.get());
    VorbisPacketEncoder sizes;
    ASSERT_TRUE(sizes.Setup(layout.header, c.quality));

    // Rounds a frame down to a multiple of 64: at 44100 Hz the second piece begins at 66112
    // instead of 66150.
    const auto onStep = [](int64_t frame) { return frame / 64 * 64; };
    const std::vector<int64_t> pieceBegins {0, onStep(second * 3 / 2), onStep(3 * second), onStep(second * 9 / 2)};
    const int64_t marksEnd = onStep(6 * second);
    // Window 1 crosses the piece borders near 1.5 and 3 seconds and window 2 the one near 4.5, so
    // blocks must come out right across the joins. The marks go on to second 6, past the last
    // window's end at 5.
    std::vector<BlockWindow> windows {{0, second, {}}, {second, 4 * second, {}}, {4 * second, 5 * second, {}}};
    BlockGrid grid(pieceBegins, marksEnd, windows, sizes.ShortBlockFrames(), sizes.LongBlockFrames());
    // k is tested before it is decremented, so the unsigned count still reaches 0. Piece 0 comes
    // last, and no window may count as filled before it, not even window 2, whose frames lie
    // wholly in later pieces.
    for (std::size_t k = grid.PieceCount(); k-- > 0;) {
        EXPECT_EQ(grid.Filled(), 0u);
        grid.Add(k, GatherTransientMarks(input.get(), layout, c.quality, grid.PieceBegin(k), grid.PieceEnd(k), {}));
    }
    ASSERT_EQ(grid.Filled(), windows.size());

    const std::vector<Block> whole = BlocksFromTheStart(input.get(), layout, c.quality);
    for (std::size_t w = 0; w < windows.size(); ++w) {
        SCOPED_TRACE("window " + std::to_string(w));
        std::vector<Block> expected;
        // Windows are half open: a block centred exactly on second 1 belongs to window 1 and not
        // to window 0.
        std::copy_if(whole.begin(), whole.end(), std::back_inserter(expected),
                     [&](const Block& b) { return b.centre >= windows[w].begin && b.centre < windows[w].end; });
        EXPECT_EQ(grid.Window(w).blocks, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, BlockGridReplay,
    testing::Values(ReplayCase {"NoiseStereo44k", Signal::Noise, 2, 44100, 0.4f},
                    ReplayCase {"QuietToneAfterLoudStereo44kLowest", Signal::QuietAfterLoud, 2, 44100, -0.1f},
                    ReplayCase {"ClicksMono8kHighest", Signal::Clicks, 1, 8000, 1.0f},
                    ReplayCase {"SpeechMono48kHighest", Signal::Speech, 1, 48000, 1.0f},
                    ReplayCase {"Speech6Channels96k", Signal::Speech, 6, 96000, 0.4f},
                    ReplayCase {"BurstThenDitherStereo44kHighest", Signal::BurstThenOneLsbDither, 2, 44100, 1.0f},
                    ReplayCase {"BurstsInSilenceStereo44k", Signal::BurstsInSilence, 2, 44100, 0.4f},
                    ReplayCase {"BurstsInSilenceMono8kLowest", Signal::BurstsInSilence, 1, 8000, -0.1f}),
    [](const auto& test) { return test.param.name; });

} // namespace

} // namespace tarnwick
