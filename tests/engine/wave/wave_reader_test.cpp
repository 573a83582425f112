/*
 * Builds WAV files in memory, writes them to a temporary folder and checks the format and sample
 * range the reader finds in them. One parameterised test is fed by two tables: files whose chunks
 * can be walked, and files where the reader falls back on fixed offsets and a scan for "da". The
 * rows give offsets and lengths in bytes, so a change to a builder call means working out its
 * numbers anew. The tests at the end go through ProbeWaveFile, which takes a path and gives the
 * header alone.
 */
#include "engine/files/regular_file.h"
#include "engine/wave/wave_reader.h"
#include "tests/engine/wave/wave_fixtures.h"
#include "tests/support/temp_dir.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

const WavFormat kMono22k {.channels = 1, .sampleRate = 22050};
// The same eight samples as raw bytes, 8 * 2 = 16, for rows that pair them with a declared data
// size of their own choosing.
const Bytes kEightSampleBytes = ByteWriter().Samples(kEightSamples).bytes();

struct LayoutCase {
    const char* name;
    Bytes file;
    uint16_t channels;
    uint32_t sampleRate;
    // The tag as it stands in the file: an extensible format is reported as such, not reduced to
    // PCM.
    uint16_t formatTag;
    // Counted in bytes from the start of the file to the first sample, past the 8 bytes of the
    // chunk's id and size.
    int64_t dataOffset;
    int64_t dataLength;
};

// GoogleTest prints a parameter through this operator; without it a failing row would show up as a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c)
{
    return out << c.name;
}

WaveLayout LayoutOf(const Bytes& bytes)
{
    TempDir dir;
    WriteFile(dir / "in.wav", bytes);
    FilePtr file = OpenRegularFileForReading(dir / "in.wav");
    // value() throws when no layout came back, so such a row fails here instead of comparing
    // made-up fields.
    return ReadWaveLayout(file.get()).value();
}

// Walkable files take format and samples from their chunks; the others
// from the fixed offsets and the two-byte scan.
class WaveLayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(WaveLayoutTable, FindsFormatAndSamples)
{
    const LayoutCase& c = GetParam();
    const WaveLayout layout = LayoutOf(c.file);
    EXPECT_EQ(layout.header.nChannels, c.channels);
    EXPECT_EQ(layout.header.nSamplesPerSec, c.sampleRate);
    EXPECT_EQ(layout.header.wFormatTag, c.formatTag);
    EXPECT_EQ(layout.dataOffset, c.dataOffset);
    EXPECT_EQ(layout.dataLength, c.dataLength);
    // This field comes from the file size, not from the data chunk. With an 18-byte fmt chunk the
    // file has 12 + 26 + 24 = 62 bytes, so it is 18 while dataLength is 16. The cast to a signed
    // type lets a file under 44 bytes go negative and be raised to 0 instead of wrapping.
    EXPECT_EQ(layout.header.dataSize, std::max<int64_t>(0, static_cast<int64_t>(c.file.size()) - 44));
}

Bytes WithoutLast(Bytes bytes, std::size_t count)
{
    // The count must not exceed the size, since the unsigned subtraction would wrap.
    bytes.resize(bytes.size() - count);
    return bytes;
}

// Offsets add up from 12 bytes of RIFF header, then 8 bytes plus the body for each chunk, an odd
// body taking one pad byte. Fmt18 gives 12 + 8 + 18 + 8 = 46; the 3-byte odd chunk takes 8 + 3 + 1
// = 12, so its samples start at 36 + 12 + 8 = 56. Where data of size 0 runs to the end, the chunks
// behind it count as samples: 16 + 8 + 16 = 40 with the LIST chunk, or 8 + 16 - 2 = 22 when that
// chunk is cut short.
INSTANTIATE_TEST_SUITE_P(
    WalkableFiles, WaveLayoutTable,
    testing::Values(
        LayoutCase {"Common44", CommonWav(kStereo, kEightSamples), 2, 44100, 1, 44, 16},
        LayoutCase {"Fmt18", WavBuilder().Fmt({.fmtSize = 18}).Data(kEightSamples).Build(), 2, 44100, 1, 46, 16},
        LayoutCase {"Fmt20", WavBuilder().Fmt({.fmtSize = 20}).Data(kEightSamples).Build(), 2, 44100, 1, 48, 16},
        LayoutCase {"Extensible40",
                    WavBuilder().Fmt({.formatTag = kWaveFormatExtensible, .fmtSize = 40}).Data(kEightSamples).Build(),
                    2, 44100, kWaveFormatExtensible, 68, 16},
        LayoutCase {
            "ListBeforeFmtJunkBeforeData",
            WavBuilder().Chunk("LIST", kList).Fmt(kMono22k).Chunk("JUNK", Bytes(28, 0)).Data(kEightSamples).Build(), 1,
            22050, 1, 12 + 8 + 16 + 24 + 36 + 8, 16},
        LayoutCase {"LargeBextBeforeData",
                    WavBuilder().Fmt(kStereo).Chunk("bext", Bytes(602, 'b')).Data(kEightSamples).Build(), 2, 44100, 1,
                    36 + 610 + 8, 16},
        LayoutCase {"OddChunkIsPadded",
                    WavBuilder().Fmt(kStereo).Chunk("odd ", Bytes(3, 'x')).Data(kEightSamples).Build(), 2, 44100, 1,
                    36 + 12 + 8, 16},
        LayoutCase {"FmtAfterData", WavBuilder().Data(kEightSamples).Fmt(kMono22k).Build(), 1, 22050, 1, 20, 16},
        LayoutCase {"TrailingChunkIsNotData",
                    WavBuilder().Fmt(kStereo).Data(kEightSamples).Chunk("id3 ", Bytes(100, 'T')).Build(), 2, 44100, 1,
                    44, 16},
        LayoutCase {"DataSizeZeroRunsToEnd", WavBuilder().Fmt(kStereo).DataBytes(kEightSampleBytes, 0).Build(), 2,
                    44100, 1, 44, 16},
        // Size 0 followed by whole chunks alone is an empty data chunk.
        LayoutCase {
            "DataSizeZeroThenChunksIsEmpty",
            WavBuilder().Fmt(kStereo).DataBytes({}, 0).Chunk("LIST", kList).Chunk("id3 ", Bytes(5, 'T')).Build(), 2,
            44100, 1, 44, 0},
        LayoutCase {"DataSizeZeroThenFmtIsEmpty", WavBuilder().DataBytes({}, 0).Fmt(kMono22k).Build(), 1, 22050, 1, 20,
                    0},
        LayoutCase {"DataSizeZeroSamplesThenChunkRunsToEnd",
                    WavBuilder().Fmt(kStereo).DataBytes(kEightSampleBytes, 0).Chunk("LIST", kList).Build(), 2, 44100, 1,
                    44, 16 + 8 + 16},
        LayoutCase {"DataSizeZeroThenChunkCutShortRunsToEnd",
                    WithoutLast(WavBuilder().Fmt(kStereo).DataBytes({}, 0).Chunk("LIST", kList).Build(), 2), 2, 44100,
                    1, 44, 8 + 16 - 2},
        LayoutCase {"DataSizeAllOnesRunsToEnd",
                    WavBuilder().Fmt(kStereo).DataBytes(kEightSampleBytes, 0xFFFFFFFF).Build(), 2, 44100, 1, 44, 16},
        LayoutCase {"DataSizePastEndIsClamped", WavBuilder().Fmt(kStereo).DataBytes(kEightSampleBytes, 1000000).Build(),
                    2, 44100, 1, 44, 16},
        LayoutCase {"OddDataSizeKeptExact",
                    WavBuilder().Fmt(kStereo).DataBytes(Bytes(5, 1)).Chunk("LIST", kList).Build(), 2, 44100, 1, 44, 5},
        LayoutCase {"RiffSizeIgnored", WavBuilder().Fmt(kStereo).Data(kEightSamples).RiffSize(4).Build(), 2, 44100, 1,
                    44, 16},
        LayoutCase {"RiffSizeWithDaBytesIgnored",
                    WavBuilder().Fmt(kStereo).Data(kEightSamples).RiffSize(0x00006164).Build(), 2, 44100, 1, 44, 16}),
    [](const auto& test) { return std::string(test.param.name); });

// Header bytes with the format fields at 20 and no "da" pair at an even
// offset before 60.
Bytes FormatOnlyHeader(std::size_t length)
{
    // The id RIFX keeps the reader from walking the chunks, so the fixed offsets and the scan are
    // what gets tested.
    Bytes bytes = ByteWriter()
                      .Id("RIFX")
                      .U32(0)
                      .Id("WAVE")
                      .Id("fmt ")
                      .U32(16)
                      .U16(1)
                      .U16(2)
                      .U32(44100)
                      .U32(176400)
                      .U16(4)
                      .U16(16)
                      .bytes();
    // Cuts as well as pads. A length of 24 keeps the format tag at 20 and the channels at 22 but
    // loses the sample rate at 24, which is why that row expects 2 channels and a rate of 0.
    bytes.resize(length, 'x');
    return bytes;
}

Bytes WithBytesAt(Bytes bytes, std::size_t offset, const std::string& text)
{
    // Overwrites in place and never grows the vector, so offset plus text length must stay within
    // it.
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// The samples start 8 bytes after a matched "da", at even offsets alone. A RIFF size of 0x00006164
// is stored as the bytes "da" at offset 4, so reading starts at 12 and 60 - 12 = 48 bytes remain.
// A match at 58 gives 66 and 100 - 66 = 34; one at 37 is passed over. With no match the start is
// 60, or the end of a shorter file, as with 50 bytes.
INSTANTIATE_TEST_SUITE_P(
    UnwalkableFiles, WaveLayoutTable,
    testing::Values(
        LayoutCase {"NotRiffCommonLayout", WavBuilder().Fmt(kStereo).Data(kEightSamples).RiffId("RIFX").Build(), 2,
                    44100, 1, 44, 16},
        LayoutCase {"NotRiffFmt18", WavBuilder().Fmt({.fmtSize = 18}).Data(kEightSamples).RiffId("JUNK").Build(), 2,
                    44100, 1, 46, 16},
        // The scan matches "da" in the RIFF size and reads samples from 12.
        LayoutCase {"DaInRiffSize",
                    WavBuilder().Fmt(kStereo).Data(kEightSamples).RiffId("RIFX").RiffSize(0x00006164).Build(), 2, 44100,
                    1, 12, 48},
        // No "data" chunk, but the blind scan takes the "da" of "dat_".
        LayoutCase {"NoDataChunk", WavBuilder().Fmt(kStereo).Chunk("dat_", Bytes(4, 0)).Build(), 2, 44100, 1, 44, 4},
        LayoutCase {"FmtTooShort",
                    WithBytesAt(WavBuilder().Chunk("fmt ", Bytes(14, 0)).Data(kEightSamples).Build(), 20, "\x01"), 0, 0,
                    1, 42, 16},
        LayoutCase {"NoMatchGoesToSixty", FormatOnlyHeader(100), 2, 44100, 1, 60, 40},
        LayoutCase {"DaAtOddOffsetMissed", WithBytesAt(FormatOnlyHeader(100), 37, "da"), 2, 44100, 1, 60, 40},
        LayoutCase {"DaAtFiftyEightFound", WithBytesAt(FormatOnlyHeader(100), 58, "da"), 2, 44100, 1, 66, 34},
        LayoutCase {"EndsBeforeSixty", FormatOnlyHeader(50), 2, 44100, 1, 50, 0},
        LayoutCase {"ShorterThanHeaderReadsZeros", FormatOnlyHeader(24), 2, 0, 1, 24, 0},
        LayoutCase {"Empty", Bytes {}, 0, 0, 0, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ProbeWaveFile, GivesTheFieldsTheEncoderUsesAndLengthMinus44)
{
    TempDir dir;
    // The fixed offsets would read the LIST chunk here.
    const Bytes file = WavBuilder().Chunk("LIST", kList).Fmt(kMono22k).Data(kEightSamples).Build();
    WriteFile(dir / "a.wav", file);
    const std::optional<WaveHeader> header = ProbeWaveFile(dir / "a.wav");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nChannels, 1);
    EXPECT_EQ(header->nSamplesPerSec, 22050u);
    EXPECT_EQ(header->nBlockAlign, 2);
    EXPECT_EQ(header->wBitsPerSample, 16);
    // The LIST chunk is counted too: the file has 12 + 24 + 24 + 24 = 84 bytes, so this is 40
    // although the samples take 16.
    EXPECT_EQ(header->dataSize, static_cast<int64_t>(file.size()) - 44);
}

TEST(ProbeWaveFile, ShortFileGivesZeros)
{
    TempDir dir;
    WriteFile(dir / "short.wav", Bytes(40, 0));
    const std::optional<WaveHeader> header = ProbeWaveFile(dir / "short.wav");
    // A regular file too short for a header still gives one, filled with zeros; an empty result is
    // kept for paths that cannot be read as a file.
    ASSERT_TRUE(header);
    EXPECT_EQ(header->wBitsPerSample, 0);
    // 40 - 44 would be -4; the size stops at 0.
    EXPECT_EQ(header->dataSize, 0);
}

TEST(ProbeWaveFile, GivesNothingForAFolderOrAMissingFile)
{
    TempDir dir;
    // The folder bears a .wav name, so the refusal has to come from what it is, not from its
    // extension.
    std::filesystem::create_directory(dir / "folder.wav");
    EXPECT_FALSE(ProbeWaveFile(dir / "missing.wav"));
    EXPECT_FALSE(ProbeWaveFile(dir / "folder.wav"));
}

} // namespace

} // namespace tarnwick
