#include "playback/channel_layout.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

// 0 is silence, so every speaker's test sample is non-zero.
enum Speaker : int16_t { Silent, FL, FR, C, LFE, BL, BR, SL, SR, BC };

struct Layout {
    const char* name;
    std::vector<int16_t> vorbisOrder;
    std::vector<int16_t> openALOrder;
};

class ChannelLayout : public testing::TestWithParam<Layout> {};

TEST_P(ChannelLayout, EveryFrameMovesIntoTheOpenALLayout)
{
    const Layout& layout = GetParam();
    constexpr size_t kFrames = 3;
    const auto channels = static_cast<uint16_t>(layout.vorbisOrder.size());
    ASSERT_EQ(OpenALChannels(channels), layout.openALOrder.size());

    // Each frame its own, so that a frame moved to the wrong place shows.
    std::vector<int16_t> samples(kFrames * layout.openALOrder.size(), -1);
    std::vector<int16_t> expected;
    for (size_t frame = 0; frame < kFrames; ++frame) {
        const auto mark = static_cast<int16_t>(frame * 100);
        for (size_t channel = 0; channel < channels; ++channel)
            samples[frame * channels + channel] = static_cast<int16_t>(layout.vorbisOrder[channel] + mark);
        for (const int16_t speaker : layout.openALOrder)
            expected.push_back(speaker == Silent ? int16_t {0} : static_cast<int16_t>(speaker + mark));
    }

    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    MoveVorbisToOpenAL(bytes.data(), kFrames, channels);
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    EXPECT_EQ(samples, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ChannelLayout,
    testing::Values(Layout {"Mono", {C}, {C}}, Layout {"Stereo", {FL, FR}, {FL, FR}},
                    Layout {"Three", {FL, C, FR}, {FL, FR, C, Silent, Silent, Silent}},
                    Layout {"Quad", {FL, FR, BL, BR}, {FL, FR, BL, BR}},
                    Layout {"Five", {FL, C, FR, BL, BR}, {FL, FR, C, Silent, BL, BR}},
                    Layout {"Surround51", {FL, C, FR, BL, BR, LFE}, {FL, FR, C, LFE, BL, BR}},
                    Layout {"Surround61", {FL, C, FR, SL, SR, BC, LFE}, {FL, FR, C, LFE, BC, SL, SR}},
                    Layout {"Surround71", {FL, C, FR, SL, SR, BL, BR, LFE}, {FL, FR, C, LFE, BL, BR, SL, SR}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

} // namespace tarnwick
