#include "engine/vorbis/analysis_state.h"
#include "tests/support/pcm_signals.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

namespace tarnwick {

namespace {

// libvorbis's analysis driven directly, so that its state can be read
// between handing a block out and encoding it.
class Analysis {
public:
    Analysis(int channels, long rate, float quality)
    {
        vorbis_info_init(&m_info);
        m_ready = vorbis_encode_init_vbr(&m_info, channels, rate, quality) == 0
            && vorbis_analysis_init(&m_dsp, &m_info) == 0 && vorbis_block_init(&m_dsp, &m_block) == 0;
    }
    ~Analysis()
    {
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_info_clear(&m_info);
    }
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    bool Ready() const { return m_ready; }
    AnalysisStateReader State() const { return AnalysisStateReader(m_dsp, m_block); }
    long BlockFrames() { return vorbis_info_blocksize(&m_info, m_block.W != 0 ? 1 : 0); }

    // Hands over the samples (the same on every channel) in reads of 1024
    // frames and calls onBlock with each block before it is encoded.
    template <typename OnBlock> void Feed(const std::vector<int16_t>& samples, OnBlock onBlock)
    {
        for (std::size_t done = 0; done < samples.size();) {
            const int frames = static_cast<int>(std::min<std::size_t>(1024, samples.size() - done));
            float** buffer = vorbis_analysis_buffer(&m_dsp, frames);
            for (int c = 0; c < m_info.channels; ++c)
                for (int i = 0; i < frames; ++i)
                    buffer[c][i] = static_cast<float>(samples[done + static_cast<std::size_t>(i)]) / 32768.0f;
            ASSERT_EQ(vorbis_analysis_wrote(&m_dsp, frames), 0);
            done += static_cast<std::size_t>(frames);
            while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
                onBlock();
                ASSERT_EQ(vorbis_analysis(&m_block, nullptr), 0);
                ASSERT_EQ(vorbis_bitrate_addblock(&m_block), 0);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {}
            }
        }
    }

private:
    vorbis_info m_info {};
    vorbis_dsp_state m_dsp {};
    vorbis_block m_block {};
    bool m_ready = false;
};

struct GeometryCase {
    int channels;
    long rate;
    float quality;
    // Half the long block, where the envelope search starts.
    long cursor;
};

// The envelope detector as read is libvorbis's: a window of 128 frames
// searched in steps of 64, one set of filters per channel, starting half a
// long block in. Another layout of the library's private structures fails
// here.
TEST(AnalysisState, ReadsTheEnvelopeOfTheLibraryLinked)
{
    // The release the reader knows is the one installed, so long files are
    // split here; another release fails here until its layout is checked.
    ASSERT_TRUE(AnalysisStateReadable()) << vorbis_version_string();
    const GeometryCase cases[] {
        {2, 44100, 0.4f, 1024},
        {2, 44100, -0.1f, 2048},
        {1, 8000, 1.0f, 256},
        {6, 48000, 0.4f, 1024},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate) + " Hz, quality "
                     + std::to_string(c.quality));
        Analysis analysis(c.channels, c.rate, c.quality);
        ASSERT_TRUE(analysis.Ready());
        EXPECT_EQ(analysis.State().Envelope(), (AnalysisStateReader::EnvelopeGeometry {c.channels, 128, 64, c.cursor}));
        EXPECT_EQ(analysis.State().GlobalPeakLevel(), -9999.0f);
    }
}

// The peak level a block is encoded with rises to the loudest block heard
// and then falls by 6 dB a second of blocks: the memory that outlives
// agreeing packets after a loud passage.
TEST(AnalysisState, PeakLevelDecaysBySixDecibelsASecond)
{
    constexpr long kRate = 44100;
    Analysis analysis(2, kRate, 0.4f);
    ASSERT_TRUE(analysis.Ready());
    std::vector<int16_t> samples = Noise(kRate / 2, 32000, 1);
    samples.resize(2 * kRate, 0);
    std::vector<float> levels;
    std::vector<long> advances;
    analysis.Feed(samples, [&] {
        EXPECT_EQ(analysis.State().BlockPeakLevel(), analysis.State().GlobalPeakLevel());
        levels.push_back(analysis.State().BlockPeakLevel());
        advances.push_back(analysis.BlockFrames() / 2);
    });
    ASSERT_GT(levels.size(), 60u);
    const float loudest = *std::max_element(levels.begin(), levels.end());
    // White noise spreads over the spectrum: its loudest line lies well
    // below full scale.
    EXPECT_GT(loudest, -20.0f);
    EXPECT_LE(loudest, 0.0f);
    // In the silence after the noise each block lowers the level by the
    // decay over its own half length.
    int decaying = 0;
    for (std::size_t k = levels.size() - 40; k < levels.size(); ++k) {
        const float decay = static_cast<float>(advances[k]) / static_cast<float>(kRate) * -6.0f;
        EXPECT_FLOAT_EQ(levels[k], levels[k - 1] + decay) << "block " << k;
        decaying += levels[k] < levels[k - 1] ? 1 : 0;
    }
    EXPECT_EQ(decaying, 40);
}

// The same samples in the same reads give the same digest at every block;
// a digest changes with what the analysis heard before.
TEST(AnalysisState, DigestFollowsWhatTheAnalysisHeard)
{
    constexpr long kRate = 44100;
    const std::vector<int16_t> samples = SpeechLike(kRate, kRate, 150);
    std::vector<int16_t> louder = samples;
    const std::vector<int16_t>& loudStart = louder;
    for (std::size_t i = 0; i < 4096; ++i)
        louder[i] = static_cast<int16_t>(louder[i] < 0 ? -32000 : 32000);
    std::vector<AnalysisStateDigest> first;
    std::vector<AnalysisStateDigest> again;
    std::vector<AnalysisStateDigest> afterLoud;
    for (auto [input, digests] :
         {std::pair {&samples, &first}, std::pair {&samples, &again}, std::pair {&loudStart, &afterLoud}}) {
        Analysis analysis(2, kRate, 0.4f);
        ASSERT_TRUE(analysis.Ready());
        analysis.Feed(*input, [&, digests = digests] { digests->push_back(analysis.State().Digest()); });
    }
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(first, again);
    // A second on, the peak level still remembers the loud start.
    EXPECT_NE(afterLoud.back(), first.back());
}

} // namespace

} // namespace tarnwick
