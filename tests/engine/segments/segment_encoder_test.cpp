/*
 * Checks where EncodeUntilMet stops. One encoder runs to second 2 and hands out its carried
 * states; a second one over the same input gets these and must stop near the first of them, and a
 * third gets altered copies and must run on to its limit.
 */
#include "engine/segments/segment_encoder.h"
#include "engine/wave/wave_reader.h"
#include "tests/support/segment_signals.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

constexpr uint32_t kRate = 44100;
constexpr float kQuality = 0.4f;

class SegmentEncoderMeeting : public testing::Test {
protected:
    void SetUp() override { WriteFile(dir / "in.wav", MakeWav(Signal::Noise, 2, kRate, 6 * kRate)); }

    std::unique_ptr<SegmentEncoder> Encoder()
    {
        FilePtr input = OpenRegularFileForReading(dir / "in.wav");
        // The layout is read through the handle before the handle moves into the encoder.
        const WaveLayout layout = *ReadWaveLayout(input.get());
        auto encoder = std::make_unique<SegmentEncoder>(std::move(input), layout, 0);
        EXPECT_TRUE(encoder->Setup(kQuality));
        return encoder;
    }

    TempDir dir;
};

// An encoder stops at the first packet made from the next one's state at
// the same place, and goes on to the end where none is the same.
TEST_F(SegmentEncoderMeeting, StopsWhereTheNextOneHasItsState)
{
    const std::unique_ptr<SegmentEncoder> next = Encoder();
    ASSERT_EQ(next->EncodeUntil(2 * kRate, {}), EncodeStatus::Done);
    const std::vector<SegmentEncoder::CarriedStateAt> states = next->CarriedStates();
    ASSERT_FALSE(states.empty());

    const std::unique_ptr<SegmentEncoder> same = Encoder();
    ASSERT_EQ(same->EncodeUntilMet(5 * kRate, states, {}), EncodeStatus::Done);
    EXPECT_LT(same->LastGranule(), states.front().granule + 8192);

    // The places stay as they were and one bit of each state changes, so an encoder that compared
    // places alone would stop early and end short of frame 220500.
    std::vector<SegmentEncoder::CarriedStateAt> others = states;
    for (SegmentEncoder::CarriedStateAt& state : others)
        state.state.low ^= 1;
    const std::unique_ptr<SegmentEncoder> apart = Encoder();
    ASSERT_EQ(apart->EncodeUntilMet(5 * kRate, others, {}), EncodeStatus::Done);
    EXPECT_GE(apart->LastGranule(), 5 * kRate);
}

} // namespace

} // namespace tarnwick
