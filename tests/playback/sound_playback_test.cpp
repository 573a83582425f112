#include "playback/sound_buffer.h"
#include "playback/sound_device.h"
#include "tests/playback/wave_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

using namespace std::chrono_literals;

constexpr double kRate = 44100.0;
// The mixer renders ahead in periods; what it records may start and end a
// little off the sound's own length.
constexpr double kLatencyFrames = 0.03 * kRate;
// How far a faithfully played frame may stray from the decoded one: the
// mixer's rounding, far below the noise in the test sounds (0.2).
constexpr double kFaithful = 0.001;

// Interleaved samples as a plain ov_read loop decodes the file.
std::vector<int16_t> DecodedSamples(const std::string& path)
{
    const std::string pcm = DecodeOggPcm16(path).value_or("");
    std::vector<int16_t> samples(pcm.size() / sizeof(int16_t));
    std::memcpy(samples.data(), pcm.data(), samples.size() * sizeof(int16_t));
    return samples;
}

// Bytes read by this process so far, as the kernel counts them.
uint64_t BytesReadByProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return 0;
}

class SoundPlayback : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SoundCardIsShielded()); }

    // A file of one stream, or of several chained, one spec each. Noise in
    // the tone makes every frame tell, so none can go missing unseen.
    std::string Ogg(const std::vector<ToneSpec>& links)
    {
        const std::string path = dir.File("sound" + std::to_string(++made) + ".ogg");
        std::string bytes;
        for (size_t i = 0; i < links.size(); ++i)
            bytes += EncodeOggTone(links[i], static_cast<int>(i) + 1);
        WriteBytes(path, bytes);
        return path;
    }
    std::string Tone(double seconds)
    {
        return Ogg({{.frames = std::lround(seconds * kRate), .frequencies = {440.0, 660.0}, .noise = 0.2}});
    }

    // Loads the file, runs `play` on it and returns what the device recorded.
    static Recording Record(const std::string& path, const std::function<void(CSoundBuffer&)>& play)
    {
        return RecordSession([&](CSoundBuffer& buffer) {
            ASSERT_TRUE(buffer.Load(path));
            play(buffer);
        });
    }

    TempDir dir;
    int made = 0;
};

TEST_F(SoundPlayback, OnceIsTheDecodedSoundFrameForFrame)
{
    const std::string path = Tone(0.7);
    const std::vector<int16_t> decoded = DecodedSamples(path);
    const Recording recording = Record(path, [](CSoundBuffer& buffer) {
        buffer.Play(false);
        EXPECT_TRUE(buffer.IsPlaying());
        EXPECT_TRUE(WaitUntilStopped(buffer, 5s));
    });

    ASSERT_EQ(recording.channels, 2);
    ASSERT_EQ(recording.rate, 44100);
    const size_t frames = decoded.size() / 2;
    const Heard heard = FindHeard(recording, decoded, 2, frames);
    EXPECT_LT(heard.worstMiss, kFaithful);
    EXPECT_LE(recording.SoundingSpan().second, heard.start + frames);
}

TEST_F(SoundPlayback, LoopPlaysTheSoundAgainAndAgainWithoutAGapUntilStopped)
{
    // Shorter than the pieces the sound is fed in, so seams fall inside them.
    const std::string path = Tone(0.1);
    const std::vector<int16_t> once = DecodedSamples(path);
    std::vector<int16_t> repeated;
    for (int i = 0; i < 20; ++i)
        repeated.insert(repeated.end(), once.begin(), once.end());

    const Recording recording = Record(path, [](CSoundBuffer& buffer) {
        buffer.Play(true);
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 1.0; }));
        EXPECT_TRUE(buffer.IsPlaying());
        buffer.Stop();
        EXPECT_FALSE(buffer.IsPlaying());
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SilentTailSeconds() >= 0.2; }));
    });

    ASSERT_GE(recording.SoundingSeconds(), 1.0);
    // Up to the stop, which may cut the sound short of a frame's end.
    const size_t heardFrames = recording.SoundingSpan().second - recording.SoundingSpan().first - 64;
    ASSERT_LE(heardFrames, repeated.size() / 2);
    EXPECT_LT(FindHeard(recording, repeated, 2, heardFrames).worstMiss, kFaithful);
}

// A sound whose comments give a loop plays as a game loops it: from the start
// through the loop's end once, then the loop over and over, never the tail.
// Played once, the whole sound plays.
TEST_F(SoundPlayback, LoopOfTheCommentsPlaysTheIntroOnceThenTheLoopWithoutAGap)
{
    constexpr long kStart = 3000;
    constexpr long kLength = 2500;
    const std::string path =
        Ogg({{.frames = 9000,
              .frequencies = {440.0, 660.0},
              .noise = 0.2,
              .comments = {"LOOPSTART=" + std::to_string(kStart), "LOOPLENGTH=" + std::to_string(kLength)}}});
    const std::vector<int16_t> decoded = DecodedSamples(path);
    const auto frames = [&](long from, long to) {
        return std::vector<int16_t>(decoded.begin() + 2 * from, decoded.begin() + 2 * to);
    };
    std::vector<int16_t> expected = frames(0, kStart + kLength);
    const std::vector<int16_t> loop = frames(kStart, kStart + kLength);
    for (int i = 0; i < 40; ++i)
        expected.insert(expected.end(), loop.begin(), loop.end());

    const Recording looped = Record(path, [](CSoundBuffer& buffer) {
        buffer.Play(true);
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 1.0; }));
        buffer.Stop();
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SilentTailSeconds() >= 0.2; }));
    });
    const size_t heardFrames = looped.SoundingSpan().second - looped.SoundingSpan().first - 64;
    ASSERT_GE(heardFrames, static_cast<size_t>(kStart + 4 * kLength));
    ASSERT_LE(heardFrames, expected.size() / 2);
    EXPECT_LT(FindHeard(looped, expected, 2, heardFrames).worstMiss, kFaithful);

    const Recording once = Record(path, [](CSoundBuffer& buffer) {
        buffer.Play(false);
        EXPECT_TRUE(WaitUntilStopped(buffer, 5s));
    });
    EXPECT_LT(FindHeard(once, decoded, 2, decoded.size() / 2).worstMiss, kFaithful);
}

// The sound is long enough that the second request comes while it plays.
TEST_F(SoundPlayback, PlayOnAPlayingBufferNeitherRestartsNorLoops)
{
    const Recording recording = Record(Tone(1.0), [](CSoundBuffer& buffer) {
        buffer.Play(false);
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 0.1; }));
        buffer.Play(true);
        EXPECT_TRUE(WaitUntilStopped(buffer, 5s));
    });
    EXPECT_NEAR(recording.SoundingSeconds(), 1.0, kLatencyFrames / kRate);
}

TEST_F(SoundPlayback, StopSilencesAtOnceAndPlayStartsOver)
{
    const Recording recording = Record(Tone(0.4), [](CSoundBuffer& buffer) {
        buffer.Play(false);
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 0.2; }));
        buffer.Stop();
        EXPECT_FALSE(buffer.IsPlaying());
        const size_t stoppedAt = Recording::Load(RecordingPath()).Frames();
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SilentTailSeconds() >= 0.1; }));
        EXPECT_LE(static_cast<double>(Recording::Load(RecordingPath()).SoundingSpan().second),
                  static_cast<double>(stoppedAt) + kLatencyFrames);
        buffer.Stop();
        buffer.Play(false);
        EXPECT_TRUE(WaitUntilStopped(buffer, 3s));
    });
    // Resumed instead of restarted, the sound would last 0.4 s in all.
    EXPECT_GT(recording.SoundingSeconds(), 0.55);
}

struct EarlyEnd {
    const char* name;
    std::vector<ToneSpec> links;
    // Cut the file to half its length once it plays.
    bool cutWhilePlaying;
};

class SoundPlaybackEarlyEnd : public SoundPlayback, public testing::WithParamInterface<EarlyEnd> {};

// Even looping, the sound ends by itself where it can go on no longer,
// having played every frame before that point.
TEST_P(SoundPlaybackEarlyEnd, EndsByItselfAfterTheSoundBeforeTheBreak)
{
    const EarlyEnd& c = GetParam();
    const std::string path = Ogg(c.links);
    const std::string first = Ogg({c.links.front()});
    const std::vector<int16_t> decoded = DecodedSamples(first);

    const Recording recording = Record(path, [&](CSoundBuffer& buffer) {
        buffer.Play(true);
        if (c.cutWhilePlaying) {
            EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 0.1; }));
            std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        }
        EXPECT_TRUE(WaitUntilStopped(buffer, 10s));
        EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SilentTailSeconds() >= 0.1; }));
    });

    const auto [begin, end] = recording.SoundingSpan();
    const size_t channels = static_cast<size_t>(c.links.front().channels);
    const size_t linkFrames = decoded.size() / channels;
    ASSERT_GT(end - begin, kRate / 4);
    // A cut file ends inside its first link; a chained one at the link's end.
    const size_t heardFrames = c.cutWhilePlaying ? end - begin - 64 : linkFrames;
    ASSERT_LE(heardFrames, linkFrames);
    const Heard heard = FindHeard(recording, decoded, static_cast<int>(channels), heardFrames);
    EXPECT_LT(heard.worstMiss, kFaithful);
    EXPECT_LE(end, heard.start + linkFrames);
}

INSTANTIATE_TEST_SUITE_P(Files, SoundPlaybackEarlyEnd,
                         testing::Values(EarlyEnd {"CutWhilePlaying", {{.frames = 4 * 44100, .noise = 0.2}}, true},
                                         EarlyEnd {"SecondLinkOfOtherChannels",
                                                   {{.channels = 1, .frames = 22050, .noise = 0.2},
                                                    {.channels = 2, .frames = 22050}},
                                                   false},
                                         EarlyEnd {"SecondLinkOfOtherRate",
                                                   {{.frames = 22050, .noise = 0.2}, {.rate = 22050, .frames = 22050}},
                                                   false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SoundPlayback, LoadOfALongFileReadsOnlyItsStartAndEnd)
{
    // Ten minutes, small: 8 kHz mono.
    const std::string path = Ogg({{.channels = 1, .rate = 8000, .frames = 10 * 60 * 8000, .noise = 0.2}});
    const auto size = std::filesystem::file_size(path);
    CSoundDevice device;
    ASSERT_TRUE(device.Init(nullptr));
    CSoundBuffer buffer;

    const uint64_t before = BytesReadByProcess();
    ASSERT_TRUE(buffer.Load(path));
    const uint64_t read = BytesReadByProcess() - before;
    // The headers at the start and the last pages, which give the length.
    EXPECT_LT(read, size / 8) << read << " of " << size << " bytes";
}

TEST_F(SoundPlayback, EveryPlayableChannelCountLoads)
{
    CSoundDevice device;
    ASSERT_TRUE(device.Init(nullptr));
    for (int channels = 1; channels <= 8; ++channels) {
        CSoundBuffer buffer;
        EXPECT_TRUE(buffer.Load(Ogg({{.channels = channels, .frames = 2205}}))) << channels << " channels";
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

INSTANTIATE_TEST_SUITE_P(
    Files, SoundPlaybackFailedLoad,
    testing::Values(FailedLoad {"Missing", "", true}, FailedLoad {"NotOgg", "RIFF....WAVEfmt ", true},
                    FailedLoad {"NoFrames", EncodeOggTone({.frames = 0}), false},
                    FailedLoad {"NineChannels", EncodeOggTone({.channels = 9, .frames = 2205}), false}),
    [](const auto& test) { return std::string(test.param.name); });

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
