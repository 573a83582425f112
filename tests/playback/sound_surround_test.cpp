#include "sound_buffer.h"

#include "ogg_tone.h"
#include "temp_dir.h"
#include "wave_session.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr double kRate = 44100.0;

// OpenAL Soft's 5.1 panner places a source's centre channel as a phantom
// centre between the front speakers and leaves the centre speaker out, so
// the centre tone is told apart by its balance: equal left and right.
TEST(SoundSurround, FiveOneChannelsReachTheirSpeakers)
{
    ASSERT_TRUE(SoundCardIsShielded());
    TempDir dir;
    const std::string path = dir.File("surround.ogg");
    // Vorbis 5.1 order: FL C FR BL BR LFE, each channel its own tone.
    WriteFileBytes(path, EncodeOggTone({.channels = 6, .frames = 13230, .frequencies = {300.0, 1000.0, 500.0, 700.0, 900.0, 80.0}}));

    const Recording recording = RecordSession([&](CSoundBuffer& buffer) {
        ASSERT_TRUE(buffer.Load(path));
        buffer.Play(false);
        EXPECT_TRUE(WaitUntilStopped(buffer, 3s));
    });

    ASSERT_EQ(recording.channels, 6);
    const auto [first, last] = recording.SoundingSpan();
    const size_t middle = (first + last) / 2;
    std::vector<std::vector<double>> speakers;
    for (int channel = 0; channel < 6; ++channel)
        speakers.push_back(recording.Channel(channel, middle - 4096, middle + 4096));

    // The recording's speaker order: FL FR C LFE SL SR.
    const std::vector<std::pair<int, double>> ownTones{{0, 300.0}, {1, 500.0}, {3, 80.0}, {4, 700.0}, {5, 900.0}};
    for (const auto& [speaker, tone] : ownTones)
        EXPECT_NEAR(DominantFrequency(speakers[static_cast<size_t>(speaker)], kRate), tone, 4.0) << "speaker " << speaker;

    const double centreLeft = ToneAmplitude(speakers[0], kRate, 1000.0);
    const double centreRight = ToneAmplitude(speakers[1], kRate, 1000.0);
    EXPECT_GT(centreLeft, 0.1);
    EXPECT_NEAR(centreLeft, centreRight, 0.1 * centreLeft);
    for (size_t speaker : {3, 4, 5})
        EXPECT_LT(ToneAmplitude(speakers[speaker], kRate, 1000.0), 0.1 * centreLeft) << "speaker " << speaker;
}

} // namespace
