#include "playback/sound_buffer.h"
#include "playback/sound_device.h"

#include "tests/support/file_bytes.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"
#include "tests/playback/wave_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tarnwick {

namespace {

using namespace std::chrono_literals;

constexpr double kRate = 44100.0;
// The mixer renders ahead in periods; what it records may start and end a
// little off the sound's own length.
constexpr double kLatencyFrames = 0.03 * kRate;

class SoundPlayback : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SoundCardIsShielded()); }

    // A stereo tone (440 Hz left, 660 Hz right) of the given length.
    std::string Tone(double seconds)
    {
        const std::string path = dir.File("tone" + std::to_string(++made) + ".ogg");
        WriteBytes(path, EncodeOggTone({.frames = std::lround(seconds * kRate), .frequencies = {440.0, 660.0}}));
        return path;
    }

    // Loads a stereo tone of the given length, runs `play` on it and returns
    // what the device recorded.
    Recording RecordTone(double seconds, const std::function<void(CSoundBuffer&)>& play)
    {
        const std::string path = Tone(seconds);
        return RecordSession([&](CSoundBuffer& buffer) {
            ASSERT_TRUE(buffer.Load(path));
            play(buffer);
        });
    }

    TempDir dir;
    int made = 0;
};

TEST_F(SoundPlayback, OneShotIsRecordedAsTheDecodedSound)
{
    const Recording recording = RecordTone(0.3, [](CSoundBuffer& buffer) {
        buffer.Play(false);
        EXPECT_TRUE(buffer.IsPlaying());
        EXPECT_TRUE(WaitUntilStopped(buffer, 3s));
    });

    ASSERT_EQ(recording.channels, 2);
    ASSERT_EQ(recording.rate, 44100);
    const auto [first, last] = recording.SoundingSpan();
    EXPECT_NEAR(static_cast<double>(last - first), 0.3 * kRate, kLatencyFrames);
    const size_t middle = (first + last) / 2;
    const std::vector<float> left = recording.Channel(0, middle - 4096, middle + 4096);
    const std::vector<float> right = recording.Channel(1, middle - 4096, middle + 4096);
    EXPECT_NEAR(DominantFrequency(left, kRate), 440.0, 4.0);
    EXPECT_NEAR(DominantFrequency(right, kRate), 660.0, 4.0);
    EXPECT_NEAR(Rms(left), 0.5 / std::sqrt(2.0), 0.1);
    EXPECT_NEAR(Rms(right), 0.5 / std::sqrt(2.0), 0.1);
}

// The waits below are on the recording, so they count sound played, which
// a loaded machine does not shorten.
TEST_F(SoundPlayback, LoopRepeatsUntilStoppedThenSilence)
{
    const Recording recording = RecordTone(0.2, [](CSoundBuffer& buffer) {
        buffer.Play(true);
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 0.5; }));
        EXPECT_TRUE(buffer.IsPlaying());
        buffer.Stop();
        EXPECT_FALSE(buffer.IsPlaying());
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SilentTailSeconds() >= 0.2; }));
    });

    EXPECT_GE(recording.SoundingSeconds(), 0.5);
    EXPECT_GE(recording.SilentTailSeconds(), 0.2);
}

// The sound is long enough that the second request comes while it plays.
TEST_F(SoundPlayback, PlayOnAPlayingBufferNeitherRestartsNorLoops)
{
    const Recording recording = RecordTone(1.0, [](CSoundBuffer& buffer) {
        buffer.Play(false);
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 0.1; }));
        buffer.Play(true);
        EXPECT_TRUE(WaitUntilStopped(buffer, 5s));
    });
    EXPECT_NEAR(recording.SoundingSeconds(), 1.0, kLatencyFrames / kRate);
}

TEST_F(SoundPlayback, StopRewindsSoPlayStartsOver)
{
    const Recording recording = RecordTone(0.4, [](CSoundBuffer& buffer) {
        buffer.Play(false);
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 0.2; }));
        buffer.Stop();
        EXPECT_FALSE(buffer.IsPlaying());
        buffer.Stop();
        buffer.Play(false);
        EXPECT_TRUE(WaitUntilStopped(buffer, 3s));
    });
    // Resumed instead of restarted, the sound would last 0.4 s in all.
    EXPECT_GT(recording.SoundingSeconds(), 0.55);
}

TEST_F(SoundPlayback, EveryPlayableChannelCountLoads)
{
    CSoundDevice device;
    ASSERT_TRUE(device.Init(nullptr));
    for (int channels = 1; channels <= 8; ++channels) {
        const std::string path = dir.File("channels" + std::to_string(channels) + ".ogg");
        WriteBytes(path, EncodeOggTone({.channels = channels, .frames = 2205}));
        CSoundBuffer buffer;
        EXPECT_TRUE(buffer.Load(path)) << channels << " channels";
    }
}

struct FailedLoad {
    const char* name;
    std::string bytes;
    bool oldSoundStays;
};

class SoundPlaybackFailedLoad : public SoundPlayback, public testing::WithParamInterface<FailedLoad> {};

TEST_P(SoundPlaybackFailedLoad, StopsTheOldSoundAndKeepsItOnlyWhenTheFileDidNotOpen)
{
    CSoundDevice device;
    ASSERT_TRUE(device.Init(nullptr));
    CSoundBuffer buffer;
    ASSERT_TRUE(buffer.Load(Tone(0.5)));
    buffer.Play(true);

    const std::string path = dir.File("next");
    if (!GetParam().bytes.empty())
        WriteBytes(path, GetParam().bytes);
    EXPECT_FALSE(buffer.Load(path));
    EXPECT_FALSE(buffer.IsPlaying());
    buffer.Play(false);
    EXPECT_EQ(buffer.IsPlaying(), GetParam().oldSoundStays);
}

INSTANTIATE_TEST_SUITE_P(Files, SoundPlaybackFailedLoad,
                         testing::Values(FailedLoad{"Missing", "", true}, FailedLoad{"NotOgg", "RIFF....WAVEfmt ", true},
                                         FailedLoad{"NoFrames", EncodeOggTone({.frames = 0}), false},
                                         FailedLoad{"NineChannels", EncodeOggTone({.channels = 9, .frames = 2205}), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundPlayback, DeviceStaysOpenWhileAHolderOrABufferMadeOnItLives)
{
    const std::string path = Tone(0.05);
    auto first = std::make_unique<CSoundDevice>();
    CSoundBuffer kept;
    {
        CSoundDevice second;
        ASSERT_TRUE(CSoundDevice::GetDirectSound());
        first.reset();
        EXPECT_TRUE(CSoundDevice::GetDirectSound());
        EXPECT_TRUE(second.Init(nullptr));
        CSoundBuffer buffer;
        EXPECT_TRUE(buffer.Load(path));
        EXPECT_TRUE(kept.Load(path));
    }
    EXPECT_TRUE(CSoundDevice::GetDirectSound());
    kept.Play(true);
    EXPECT_TRUE(kept.IsPlaying());
    kept.Release();
    EXPECT_FALSE(kept.IsPlaying());
    EXPECT_FALSE(CSoundDevice::GetDirectSound());
    CSoundBuffer orphan;
    EXPECT_FALSE(orphan.Load(path));
}

} // namespace

} // namespace tarnwick
