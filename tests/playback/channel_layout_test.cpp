#include "channel_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

enum Speaker : int16_t { FL = 1, FR, C, LFE, BL, BR, SL, SR, BC };

struct Layout {
    const char* name;
    std::vector<int16_t> vorbisOrder;
    std::vector<int16_t> openALOrder;
};

class ChannelLayout : public testing::TestWithParam<Layout> {};

TEST_P(ChannelLayout, EveryFrameMovesIntoOpenALOrderAndAPartialFrameStays)
{
    const Layout& layout = GetParam();
    std::vector<int16_t> samples;
    for (int frame = 0; frame < 3; ++frame)
        samples.insert(samples.end(), layout.vorbisOrder.begin(), layout.vorbisOrder.end());
    samples.push_back(FL);
    const std::vector<int16_t> partial(samples.end() - 1, samples.end());

    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    ReorderVorbisToOpenAL(bytes.data(), bytes.size(), static_cast<uint16_t>(layout.vorbisOrder.size()));
    std::memcpy(samples.data(), bytes.data(), bytes.size());

    std::vector<int16_t> expected;
    for (int frame = 0; frame < 3; ++frame)
        expected.insert(expected.end(), layout.openALOrder.begin(), layout.openALOrder.end());
    expected.insert(expected.end(), partial.begin(), partial.end());
    EXPECT_EQ(samples, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ChannelLayout,
                         testing::Values(Layout{"Mono", {C}, {C}}, Layout{"Stereo", {FL, FR}, {FL, FR}},
                                         Layout{"Quad", {FL, FR, BL, BR}, {FL, FR, BL, BR}},
                                         Layout{"Surround51", {FL, C, FR, BL, BR, LFE}, {FL, FR, C, LFE, BL, BR}},
                                         Layout{"Surround61", {FL, C, FR, SL, SR, BC, LFE}, {FL, FR, C, LFE, BC, SL, SR}},
                                         Layout{"Surround71", {FL, C, FR, SL, SR, BL, BR, LFE}, {FL, FR, C, LFE, BL, BR, SL, SR}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
