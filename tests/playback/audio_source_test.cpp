/*
 * Encodes short Ogg Vorbis tones, opens them with CAudioSource and compares the PCM it reads with
 * a separate decoder's output. Open settles format, length and loop and leaves no file open; Read
 * goes back to the path, so tests can delete or cut the file in between. Read fills whole frames
 * and returns 0 when nothing more comes, while AtEnd tells a finished sound from one that broke
 * off. Regions are filled with a marker byte beforehand, which shows what Read left alone.
 */
#include "playback/audio_source.h"
#include "tests/playback/recording.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

// Not zero, because zeros padded in by Read would be silence and could pass for untouched memory.
constexpr uint8_t kUnwritten = 0x5A;

size_t OpenFileCount()
{
    // Linux lists one entry per open descriptor here. The iterator's own descriptor is counted
    // too, but in both counts alike, so comparing them still works.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

bool AllBytesAre(const std::vector<uint8_t>& bytes, size_t from, size_t to, uint8_t value)
{
    // Covers from up to but not including to; an empty range counts as true, as when Read fills
    // the whole region.
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.begin() + static_cast<std::ptrdiff_t>(to), [value](uint8_t b) { return b == value; });
}

std::string Prefix(const std::vector<uint8_t>& bytes, size_t size)
{
    // The size is given because PCM is full of zero bytes. It must not exceed the vector's.
    return std::string(reinterpret_cast<const char*>(bytes.data()), size);
}

struct FormatCase {
    const char* name;
    int channels;
    long rate;
    // Frames, not samples: one frame holds a sample for every channel.
    long frames;
};

class AudioSourceFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(AudioSourceFormat, OpenReportsStreamFormatAndExactLength)
{
    const FormatCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("tone.ogg");
    WriteBytes(path, EncodeOggTone({.channels = c.channels, .rate = c.rate, .frames = c.frames}));

    const size_t filesBefore = OpenFileCount();
    CAudioSource source;
    ASSERT_TRUE(source.Open(path));
    // Equal counts show that Open closed the file again before returning.
    EXPECT_EQ(OpenFileCount(), filesBefore);

    const WaveFormat* format = source.GetFormat();
    ASSERT_NE(format, nullptr);
    // Two bytes per 16-bit sample: 4 for stereo, 12 for six channels.
    const auto blockAlign = static_cast<uint16_t>(c.channels * 2);
    EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format->nChannels, c.channels);
    EXPECT_EQ(format->nSamplesPerSec, static_cast<uint32_t>(c.rate));
    EXPECT_EQ(format->nAvgBytesPerSec, static_cast<uint32_t>(c.rate * blockAlign));
    EXPECT_EQ(format->nBlockAlign, blockAlign);
    EXPECT_EQ(format->wBitsPerSample, 16);
    EXPECT_EQ(format->cbSize, 18);
    // The length is in bytes: 12345 stereo frames give 49380. A stream without frames opens too,
    // with length 0.
    EXPECT_EQ(source.GetLength(), c.frames * blockAlign);
}

INSTANTIATE_TEST_SUITE_P(Streams, AudioSourceFormat,
                         testing::Values(FormatCase {"StereoOneSecond", 2, 44100, 44100},
                                         FormatCase {"MonoOneSecond", 1, 44100, 44100},
                                         FormatCase {"StereoOddFrames", 2, 48000, 12345},
                                         FormatCase {"SixChannels", 6, 22050, 1000},
                                         FormatCase {"NoFrames", 2, 44100, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

struct RefusedCase {
    const char* name;
    // A string rather than a C literal, since the contents may hold zero bytes.
    std::string bytes;
};

class AudioSourceRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(AudioSourceRefused, OpenFailsHoldsNoFileAndReadWritesNothing)
{
    TempDir dir;
    const std::string path = dir.File("input");
    WriteBytes(path, GetParam().bytes);

    const size_t filesBefore = OpenFileCount();
    CAudioSource source;
    EXPECT_FALSE(source.Open(path));
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_EQ(source.GetLength(), 0);

    std::vector<uint8_t> region(4096, kUnwritten);
    // Reading after a refused Open is allowed: it returns 0 and leaves the region as it was.
    EXPECT_EQ(source.Read(region.data(), region.size()), 0u);
    EXPECT_TRUE(AllBytesAre(region, 0, region.size(), kUnwritten));
}

std::string WavFile()
{
    // The explicit 44 is needed, as the literal holds zero bytes and would otherwise end at the
    // first one.
    std::string wav(
        "RIFF\x24\x10\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0data\0\x10\0\0", 44);
    return wav + std::string(4096, '\x11');
}

// The inputs fail at different depths: another file type, too few bytes for the "OggS" mark, none
// at all, the mark with filler behind it, and a real stream cut off after 200 bytes.
INSTANTIATE_TEST_SUITE_P(Files, AudioSourceRefused,
                         testing::Values(RefusedCase {"Wav", WavFile()}, RefusedCase {"ThreeBytes", "Ogg"},
                                         RefusedCase {"Empty", ""},
                                         RefusedCase {"OggSWithoutVorbis", "OggS" + std::string(300, '\x07')},
                                         RefusedCase {"VorbisHeadersCut", EncodeOggTone({}).substr(0, 200)}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AudioSourceRefusedPath, MissingFileIsRefused)
{
    TempDir dir;
    CAudioSource source;
    EXPECT_FALSE(source.Open(dir.File("missing.ogg")));
    EXPECT_EQ(source.GetFormat(), nullptr);
}

// A one-second stereo tone, its file and what a plain ov_read loop makes of it.
class AudioSourceRead : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(path, EncodeOggTone({.frequencies = {440.0, 660.0}}));
        // A failed decode becomes an empty string, which the size check at the end of SetUp then
        // rejects before any test compares against it.
        reference = DecodeOggPcm16(path).value_or("");
        ASSERT_TRUE(source.Open(path));
        length = static_cast<size_t>(source.GetLength());
        ASSERT_EQ(reference.size(), length);
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::string path = dir.File("tone.ogg");
    std::string reference;
    CAudioSource source;
    size_t length = 0;
};

TEST_F(AudioSourceRead, WholeSoundIsTheDecodedTone)
{
    // Room for one frame more than the sound has, so the returned count must come from the sound
    // and not from the region.
    std::vector<uint8_t> region(length + 4, kUnwritten);
    EXPECT_EQ(source.Read(region.data(), region.size()), length);
    EXPECT_EQ(Prefix(region, length), reference);
    EXPECT_TRUE(source.AtEnd());
    EXPECT_EQ(source.Read(region.data(), region.size()), 0u);

    // Two bytes make one sample, hence length / 2.
    Recording decoded {2, 44100, std::vector<int16_t>(length / 2)};
    std::memcpy(decoded.samples.data(), region.data(), length);
    // The channels carry different tones, so swapped or mixed channels would show.
    EXPECT_NEAR(DominantFrequency(decoded.Channel(0, 0, 8192), 44100), 440.0, 2.0);
    EXPECT_NEAR(DominantFrequency(decoded.Channel(1, 0, 8192), 44100), 660.0, 2.0);
}

TEST_F(AudioSourceRead, FileGoneBeforeReadLeavesRegionUntouched)
{
    // Open succeeded in SetUp; Read has to find the file again by its path and cannot.
    std::filesystem::remove(path);
    std::vector<uint8_t> region(4096, kUnwritten);
    EXPECT_EQ(source.Read(region.data(), region.size()), 0u);
    EXPECT_TRUE(AllBytesAre(region, 0, region.size(), kUnwritten));
    // Nothing was read to the end, so a failed Read must not look like a finished sound.
    EXPECT_FALSE(source.AtEnd());
}

class AudioSourceRegions : public AudioSourceRead, public testing::WithParamInterface<size_t> {};

// Regions that end inside a frame take the whole frames that fit; read one
// after another they give the whole sound, and after a rewind it again.
TEST_P(AudioSourceRegions, ReadsInTurnGiveTheWholeSoundInWholeFrames)
{
    const size_t size = GetParam();
    std::string sound;
    // The 256 bytes beyond the size given to Read act as a guard against writing too far.
    std::vector<uint8_t> region(size + 256);
    // Starts at 1 merely to enter the loop, which ends at the first Read that returns 0.
    for (size_t got = 1; got > 0;) {
        std::fill(region.begin(), region.end(), kUnwritten);
        got = source.Read(region.data(), size);
        EXPECT_EQ(got % 4, 0u);
        // Checks from the last whole frame on: with a size of 4095 at most 4092 bytes are filled,
        // and the other 3 keep the marker along with the guard.
        EXPECT_TRUE(AllBytesAre(region, got, region.size(), kUnwritten));
        sound += Prefix(region, got);
    }
    EXPECT_EQ(sound, reference);

    // Called after the sound has run out, so the next Read must start from the first frame again.
    source.Rewind();
    const size_t again = source.Read(region.data(), size);
    EXPECT_EQ(Prefix(region, again), reference.substr(0, again));
}

// No size is a multiple of 4. The first two lie on either side of 4096; 176399 is one byte short
// of the whole second, 44100 * 4 = 176400, so the last frame needs a second Read.
INSTANTIATE_TEST_SUITE_P(Sizes, AudioSourceRegions, testing::Values(4095, 4097, 88203, 176399));

TEST(AudioSourceTruncated, StreamEndingEarlyEndsTheSoundWhereItBreaksOff)
{
    TempDir dir;
    const std::string path = dir.File("noisy.ogg");
    // Noise compresses poorly, which leaves plenty of audio data to cut through.
    const std::string bytes = EncodeOggTone({.frames = 88200, .noise = 0.2});
    WriteBytes(path, bytes);
    // Decoded while the file is still whole; so is the length, which Open takes before the cut.
    const std::string reference = DecodeOggPcm16(path).value_or("");
    CAudioSource source;
    ASSERT_TRUE(source.Open(path));

    // Cut halfway through the audio pages, which follow the two header pages.
    const size_t audioStart = bytes.find("OggS", bytes.find("OggS", 1) + 1);
    ASSERT_NE(audioStart, std::string::npos);
    // The mean of the two positions: with audio from 4000 to 20000 the file would end at 12000.
    std::filesystem::resize_file(path, (audioStart + bytes.size()) / 2);

    std::vector<uint8_t> region(static_cast<size_t>(source.GetLength()), kUnwritten);
    const size_t decoded = source.Read(region.data(), region.size());
    ASSERT_GT(decoded, 0u);
    ASSERT_LT(decoded, region.size());
    EXPECT_EQ(Prefix(region, decoded), reference.substr(0, decoded));
    EXPECT_TRUE(AllBytesAre(region, decoded, region.size(), kUnwritten));
    // The sound stopped short of its length, so AtEnd stays false even though further reads give
    // nothing.
    EXPECT_FALSE(source.AtEnd());
    EXPECT_EQ(source.Read(region.data(), region.size()), 0u);
}

struct ChainCase {
    const char* name;
    ToneSpec second;
    // Whether the second link plays after the first.
    bool playsOn;
};

class AudioSourceChained : public testing::TestWithParam<ChainCase> {};

// The format is the first link's; a later link in another layout or speed
// would play as noise, so the sound ends where it begins.
TEST_P(AudioSourceChained, LaterLinkPlaysOnlyInTheFirstLinksFormat)
{
    const ChainCase& c = GetParam();
    TempDir dir;
    const std::string firstPath = dir.File("first.ogg");
    const std::string chainPath = dir.File("chain.ogg");
    const std::string first = EncodeOggTone({.frames = 11025});
    WriteBytes(firstPath, first);
    WriteBytes(chainPath, first + EncodeOggTone(c.second, 2));

    CAudioSource source;
    ASSERT_TRUE(source.Open(chainPath));
    // Holds for the mono second link as well, since the format comes from the first.
    ASSERT_EQ(source.GetFormat()->nChannels, 2);
    std::vector<uint8_t> region(static_cast<size_t>(source.GetLength()) + 4, kUnwritten);
    const size_t decoded = source.Read(region.data(), region.size());
    // When the second link must not play, the expected sound is that of the first file alone.
    const std::string expected = DecodeOggPcm16(c.playsOn ? chainPath : firstPath).value_or("");
    EXPECT_EQ(Prefix(region, decoded), expected);
    // Stopping at a link of another format counts as breaking off, not as reaching the end.
    EXPECT_EQ(source.AtEnd(), c.playsOn);
}

// The refused links each change one thing, channels or rate. The accepted one differs in pitch and
// length, which do not affect the format.
INSTANTIATE_TEST_SUITE_P(Links, AudioSourceChained,
                         testing::Values(ChainCase {"SameFormat", {.frames = 22050, .frequencies = {880.0}}, true},
                                         ChainCase {"OtherChannels", {.channels = 1, .frames = 11025}, false},
                                         ChainCase {"OtherRate", {.rate = 22050, .frames = 11025}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct LoopCase {
    const char* name;
    std::vector<std::string> comments;
    // Start and end in frames, the end being start plus length; empty when the comments make no
    // loop.
    std::optional<std::pair<int64_t, int64_t>> loop;
};

// A loop is what a game would loop: inside the sound, not empty, numbers
// only; any other comments make no loop.
TEST(AudioSourceLoop, IsTheLoopTheCommentsGive)
{
    constexpr long kFrames = 4410;
    // The limits are exact for 4410 frames: a loop from 0 of length 4410 ends right at the end and
    // counts, while 1000 + 3411 = 4411 is one frame too far. In the Huge row start plus length
    // does not fit in 64 signed bits, so the range check has to cope with that overflow.
    const std::vector<LoopCase> cases {
        {"None", {}, std::nullopt},
        {"Loop", {"LOOPSTART=1000", "LOOPLENGTH=2000"}, std::pair<int64_t, int64_t> {1000, 3000}},
        {"NamesInAnyCase", {"loopstart=0", "LoopLength=4410"}, std::pair<int64_t, int64_t> {0, 4410}},
        {"PastTheEnd", {"LOOPSTART=1000", "LOOPLENGTH=3411"}, std::nullopt},
        {"ZeroLength", {"LOOPSTART=10", "LOOPLENGTH=0"}, std::nullopt},
        {"NotANumber", {"LOOPSTART=1e3", "LOOPLENGTH=10"}, std::nullopt},
        {"Negative", {"LOOPSTART=-5", "LOOPLENGTH=10"}, std::nullopt},
        {"Huge", {"LOOPSTART=9223372036854775807", "LOOPLENGTH=9223372036854775807"}, std::nullopt},
        {"StartAlone", {"LOOPSTART=10"}, std::nullopt},
    };
    TempDir dir;
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".ogg");
        WriteBytes(path, EncodeOggTone({.channels = 2, .frames = kFrames, .comments = c.comments}));
        CAudioSource source;
        ASSERT_TRUE(source.Open(path));
        const std::optional<CAudioSource::Loop>& loop = source.GetLoop();
        // Must stop the test on a mismatch, because the lines below read c.loop whenever the
        // source has a loop.
        ASSERT_EQ(loop.has_value(), c.loop.has_value());
        if (loop) {
            // The source gives byte positions: at 4 bytes per stereo frame, 1000 to 3000 becomes
            // 4000 to 12000.
            EXPECT_EQ(loop->start, c.loop->first * 4);
            EXPECT_EQ(loop->end, c.loop->second * 4);
        }
    }
}

} // namespace

} // namespace tarnwick
