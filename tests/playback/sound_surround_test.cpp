#include "playback/sound_buffer.h"
#include "tests/playback/wave_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

using namespace std::chrono_literals;

constexpr double kRate = 44100.0;
constexpr double kCentreTone = 1000.0;

struct SurroundCase {
    const char* name;
    // One tone per channel in Vorbis order, whose second channel is the centre.
    std::vector<double> frequencies;
    // Speakers of the recording (FL FR C LFE SL SR) and the tone each plays.
    std::vector<std::pair<size_t, double>> ownTones;
    std::vector<size_t> silentSpeakers;
};

class SoundSurround : public testing::TestWithParam<SurroundCase> {};

// OpenAL Soft's 5.1 panner places a source's centre channel as a phantom
// centre between the front speakers and leaves the centre speaker out, so
// the centre tone is told apart by its balance: equal left and right. It
// also spreads each channel faintly into the neighbouring speakers, so a
// speaker without a channel of its own is only far quieter, not silent.
TEST_P(SoundSurround, ChannelsReachTheirSpeakersInTheFiveOneLayout)
{
    ASSERT_TRUE(SoundCardIsShielded());
    const SurroundCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("surround.ogg");
    WriteBytes(
        path,
        EncodeOggTone(
            {.channels = static_cast<int>(c.frequencies.size()), .frames = 13230, .frequencies = c.frequencies}));

    const Recording recording = RecordSession([&](CSoundBuffer& buffer) {
        ASSERT_TRUE(buffer.Load(path));
        buffer.Play(false);
        EXPECT_TRUE(WaitUntilStopped(buffer, 3s));
    });

    ASSERT_EQ(recording.channels, 6);
    const auto [first, last] = recording.SoundingSpan();
    const size_t middle = (first + last) / 2;
    std::vector<std::vector<float>> speakers;
    for (int channel = 0; channel < 6; ++channel)
        speakers.push_back(recording.Channel(channel, middle - 4096, middle + 4096));

    double quietestOwn = 1.0;
    for (const auto& [speaker, tone] : c.ownTones) {
        EXPECT_NEAR(DominantFrequency(speakers[speaker], kRate), tone, 4.0) << "speaker " << speaker;
        quietestOwn = std::min(quietestOwn, Rms(speakers[speaker]));
    }

    const double centreLeft = ToneLevel(speakers[0], kCentreTone, kRate);
    const double centreRight = ToneLevel(speakers[1], kCentreTone, kRate);
    EXPECT_GT(centreLeft, 0.1);
    EXPECT_NEAR(centreLeft, centreRight, 0.1 * centreLeft);
    for (const size_t speaker : {size_t {3}, size_t {4}, size_t {5}})
        EXPECT_LT(ToneLevel(speakers[speaker], kCentreTone, kRate), 0.1 * centreLeft) << "speaker " << speaker;
    for (const size_t speaker : c.silentSpeakers)
        EXPECT_LT(Rms(speakers[speaker]), 0.25 * quietestOwn) << "speaker " << speaker;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SoundSurround,
    testing::Values(SurroundCase {"Three", {300.0, kCentreTone, 500.0}, {{0, 300.0}, {1, 500.0}}, {3, 4, 5}},
                    SurroundCase {"Five",
                                  {300.0, kCentreTone, 500.0, 700.0, 900.0},
                                  {{0, 300.0}, {1, 500.0}, {4, 700.0}, {5, 900.0}},
                                  {3}},
                    SurroundCase {"FiveOne",
                                  {300.0, kCentreTone, 500.0, 700.0, 900.0, 80.0},
                                  {{0, 300.0}, {1, 500.0}, {3, 80.0}, {4, 700.0}, {5, 900.0}},
                                  {}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

} // namespace tarnwick
