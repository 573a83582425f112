/*
 * Encodes generated WAV files, decodes the Ogg files that come out and compares the sound, to show
 * that nothing is lost, added or moved between channels. One table varies the layout of the WAV
 * file around the same few signals, and another varies the number of channels. The remaining tests
 * cover what surrounds an encode: an output that exists or is a link, the stream's serial number,
 * and several encodes at once. Each test works in its own temporary folder and goes through
 * EncodeFile and DecodeOggFile.
 */
#include "engine/vorbis/encoder.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/recorded_message_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <ctime>
#include <future>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

constexpr float kQuality = 0.4f;
// Compared with the whole comment list, so a tag carried over from the input, such as the title in
// kList, would fail the test.
const std::vector<std::string> kOnlyComment {"ENCODER=enc"};

struct OutputCase {
    const char* name;
    Bytes file;
    long sampleRate;
    // What each channel of the stream must sound like, in the stream's order.
    std::vector<std::vector<float>> expected;
    // The times of a file cut short: the sound there is, the header's.
    std::optional<std::vector<std::string>> endsEarly {};
};

// Keeps the report of a failing row to its name instead of the bytes of its file.
std::ostream& operator<<(std::ostream& out, const OutputCase& c)
{
    return out << c.name;
}

// Keeps the order of the interleaved samples. That is also the order of the stream for the one and
// two channels used here; larger counts are reordered and have their own test below.
std::vector<std::vector<float>> Channels(const std::vector<int16_t>& interleaved, int channels)
{
    std::vector<std::vector<float>> result;
    for (int c = 0; c < channels; ++c)
        result.push_back(ChannelAsFloat(interleaved, channels, c));
    return result;
}

const std::vector<int16_t> kMono1025 = Tone(1025, 440, 44100, 8000);
// The two sides differ in pitch and loudness, so swapped or mixed channels would not pass the
// error bounds.
const std::vector<int16_t> kStereo = Interleave({Tone(8820, 440, 44100, 8000), Tone(8820, 660, 44100, 6000)});
const std::vector<int16_t> kStereo48k = Interleave({Tone(9600, 500, 48000, 9000), Tone(9600, 750, 48000, 5000)});
// The samples without a chunk header, for the rows that declare a data size of their own or add
// bytes at the end.
const Bytes kStereoBytes = ByteWriter().Samples(kStereo).bytes();
const WavFormat kStereoFormat {};
// A title entry: its size of 6 is the five letters and the closing zero.
const Bytes kList = ByteWriter().Id("INFO").Id("INAM").U32(6).Append({'t', 'i', 't', 'l', 'e', 0}).bytes();

// Two bytes are half a stereo frame: 35282 bytes hold 8820 whole frames of four bytes and a
// remainder that must not become a frame.
Bytes WithStrayBytes(Bytes bytes)
{
    bytes.push_back(0x55);
    bytes.push_back(0x7F);
    return bytes;
}

// Each output decodes to the input: exact frame count, channels, rate, the
// one comment, and samples close to the input from the first frame to the
// last.
class EncodedOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(EncodedOutput, DecodesToTheInput)
{
    const OutputCase& c = GetParam();
    TempDir dir;
    WriteFile(dir / "in.wav", c.file);
    MessageRecorder messages;

    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "out.ogg", kQuality, messages));
    std::vector<RecordedMessage> notices;
    // A file cut short still encodes with success, but leaves one notice without text, caption or
    // icon, only the input's path and the two times. The other rows must show nothing at all.
    if (c.endsEarly) {
        notices.push_back({"", "", MessageIcon::None, FailedFile {(dir / "in.wav").string()},
                           FileFault {"データが途中で終わっています (%1、ヘッダーでは %2)", *c.endsEarly}});
    }
    EXPECT_EQ(messages.Messages(), notices);
    EXPECT_EQ(dir.EntryNames(), (std::vector<std::string> {"in.wav", "out.ogg"}));

    const std::optional<DecodedOgg> decoded = DecodeOggFile(dir / "out.ogg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->channels, static_cast<int>(c.expected.size()));
    EXPECT_EQ(decoded->sampleRate, c.sampleRate);
    EXPECT_EQ(decoded->comments, kOnlyComment);
    // Stops on a wrong length, because the comparisons below run over this many decoded samples.
    ASSERT_EQ(decoded->frames(), static_cast<int64_t>(c.expected.front().size()));
    const std::size_t frames = c.expected.front().size();
    // The ends are measured on their own, since a fault there would hardly show in the whole: 512
    // of 8820 frames are under 6 percent. Their bound is looser, 0.2 against 0.05.
    const std::size_t edge = std::min<std::size_t>(frames, 512);
    // The row with empty data has no samples to compare and skips the loop; its channel count,
    // rate, comment and length are checked above.
    for (std::size_t ch = 0; ch < c.expected.size() && frames > 0; ++ch) {
        SCOPED_TRACE("channel " + std::to_string(ch));
        EXPECT_LT(RelativeError(decoded->pcm[ch], c.expected[ch], 0, frames), 0.05);
        EXPECT_LT(RelativeError(decoded->pcm[ch], c.expected[ch], 0, edge), 0.2);
        EXPECT_LT(RelativeError(decoded->pcm[ch], c.expected[ch], frames - edge, frames), 0.2);
    }
}

// Times follow from 176400 bytes a second (44100 frames of four bytes). The 35280 bytes present
// last 0.2 seconds; a declared size of 0x7FFFFFFF gives 12173.9 seconds, shown as 3:22:53.9. The
// size 0xFFFFFFFF is also past the end but expects no notice, as it means an unknown length.
// Format tag 3 is accepted here because the samples are 16-bit, and a block align of 4096 must not
// change the frame count.
INSTANTIATE_TEST_SUITE_P(
    Layouts, EncodedOutput,
    testing::Values(
        OutputCase {"Common44Stereo", CommonWav(kStereoFormat, kStereo), 44100, Channels(kStereo, 2)},
        // 1024 frames, then one, then the end.
        OutputCase {"MonoOneReadPlusOneFrame", CommonWav({.channels = 1}, kMono1025), 44100, Channels(kMono1025, 1)},
        OutputCase {"StrayBytesDropped",
                    WavBuilder().Fmt(kStereoFormat).DataBytes(WithStrayBytes(kStereoBytes)).Build(), 44100,
                    Channels(kStereo, 2)},
        OutputCase {"BlockAlignIgnored", CommonWav({.blockAlign = 4096}, kStereo), 44100, Channels(kStereo, 2)},
        OutputCase {"FormatTagNotChecked", CommonWav({.formatTag = 3}, kStereo), 44100, Channels(kStereo, 2)},
        OutputCase {"Extensible48k",
                    WavBuilder()
                        .Fmt({.formatTag = kWaveFormatExtensible, .sampleRate = 48000, .fmtSize = 40})
                        .Data(kStereo48k)
                        .Build(),
                    48000, Channels(kStereo48k, 2)},
        OutputCase {"ChunksAroundDataNotEncoded",
                    WavBuilder()
                        .Chunk("LIST", kList)
                        .Fmt({.fmtSize = 18})
                        .Chunk("JUNK", Bytes(7, 0))
                        .Data(kStereo)
                        .Chunk("id3 ", Bytes(333, 0x7F))
                        .Build(),
                    44100, Channels(kStereo, 2)},
        OutputCase {"StreamingSizeRunsToEnd",
                    WavBuilder().Fmt(kStereoFormat).DataBytes(kStereoBytes, 0xFFFFFFFF).Build(), 44100,
                    Channels(kStereo, 2)},
        // An interrupted copy or recording: converted as far as it goes,
        // with a notice of both lengths.
        OutputCase {"SizePastEndClamped", WavBuilder().Fmt(kStereoFormat).DataBytes(kStereoBytes, 0x7FFFFFFF).Build(),
                    44100, Channels(kStereo, 2), std::vector<std::string> {"0:00.2", "3:22:53.9"}},
        OutputCase {"CutShortMinutes", WavBuilder().Fmt(kStereoFormat).DataBytes(kStereoBytes, 44100 * 4 * 75).Build(),
                    44100, Channels(kStereo, 2), std::vector<std::string> {"0:00.2", "1:15.0"}},
        OutputCase {"UnwalkableUsesFixedOffsets",
                    WavBuilder().Fmt({.fmtSize = 18}).Data(kStereo).RiffId("RIFX").Build(), 44100,
                    Channels(kStereo, 2)},
        OutputCase {"EmptyDataIsCompleteStream", CommonWav(kStereoFormat, {}), 44100, {{}, {}}}),
    [](const auto& test) { return std::string(test.param.name); });

// The same speakers listed twice, by their place in the WAV frame and in the Vorbis stream. The
// names only link the two lists, apart from "LFE", which also selects a lower tone.
struct ChannelOrderCase {
    std::vector<std::string> waveOrder;
    std::vector<std::string> vorbisOrder;
};

std::ostream& operator<<(std::ostream& out, const ChannelOrderCase& c)
{
    return out << c.waveOrder.size() << " channels";
}

// A distinct tone in each WAV channel must come out of the Vorbis channel
// that stands for the same speaker.
class ChannelOrder : public testing::TestWithParam<ChannelOrderCase> {};

TEST_P(ChannelOrder, EachSpeakerKeepsItsTone)
{
    const ChannelOrderCase& c = GetParam();
    const int channels = static_cast<int>(c.waveOrder.size());
    constexpr std::size_t kFrames = 22050;
    // The encoder keeps only the lowest frequencies of a 5.1 LFE channel.
    auto toneOf = [&c](std::size_t waveChannel) {
        // The other tones lie 150 Hz apart by WAV position, from 200 Hz up to 1250 Hz for the
        // eighth channel.
        return c.waveOrder[waveChannel] == "LFE" ? 60.0 : 200.0 + 150.0 * static_cast<double>(waveChannel);
    };
    std::vector<std::vector<int16_t>> tones;
    for (int k = 0; k < channels; ++k)
        tones.push_back(Tone(kFrames, toneOf(static_cast<std::size_t>(k)), 44100, 8000));

    TempDir dir;
    // Only the channel count is passed on, with no speaker positions, so the expected order
    // depends on the count alone.
    WriteFile(dir / "in.wav", CommonWav({.channels = static_cast<uint16_t>(channels)}, Interleave(tones)));
    MessageRecorder messages;
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "out.ogg", kQuality, messages));
    const std::optional<DecodedOgg> decoded = DecodeOggFile(dir / "out.ogg");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->channels, channels);

    const auto count = static_cast<std::size_t>(channels);
    for (std::size_t v = 0; v < count; ++v) {
        // Finds the WAV position whose tone belongs here. In the three-channel row, stream channel
        // 1 is "C", which is WAV position 2: it must carry 500 Hz and neither 200 nor 350 Hz. A
        // name absent from waveOrder would match no position, and the check for the channel's own
        // tone would silently drop out.
        const auto source = static_cast<std::size_t>(std::find(c.waveOrder.begin(), c.waveOrder.end(), c.vorbisOrder[v])
                                                     - c.waveOrder.begin());
        // Tests each tone against each channel, so a copy leaking into a second channel fails as
        // well as a misplaced one.
        for (std::size_t k = 0; k < count; ++k) {
            const double level = ToneLevel(decoded->pcm[v], toneOf(k), 44100);
            if (k == source)
                EXPECT_GT(level, 0.2) << c.vorbisOrder[v] << " lacks its tone";
            else
                EXPECT_LT(level, 0.01) << c.vorbisOrder[v] << " carries the tone of " << c.waveOrder[k];
        }
    }
}

// With a centre channel, "C" moves from third to second place, and "LFE" moves from fourth to
// last. Only the four-channel order is the same on both sides.
INSTANTIATE_TEST_SUITE_P(
    ThreeToEight, ChannelOrder,
    testing::Values(ChannelOrderCase {{"L", "R", "C"}, {"L", "C", "R"}},
                    ChannelOrderCase {{"FL", "FR", "BL", "BR"}, {"FL", "FR", "BL", "BR"}},
                    ChannelOrderCase {{"FL", "FR", "C", "BL", "BR"}, {"FL", "C", "FR", "BL", "BR"}},
                    ChannelOrderCase {{"FL", "FR", "C", "LFE", "BL", "BR"}, {"FL", "C", "FR", "BL", "BR", "LFE"}},
                    ChannelOrderCase {{"FL", "FR", "C", "LFE", "BC", "SL", "SR"},
                                      {"FL", "C", "FR", "SL", "SR", "BC", "LFE"}},
                    ChannelOrderCase {{"FL", "FR", "C", "LFE", "BL", "BR", "SL", "SR"},
                                      {"FL", "C", "FR", "SL", "SR", "BL", "BR", "LFE"}}));

TEST(EncodeFile, ReplacesAnExistingOutput)
{
    TempDir dir;
    WriteFile(dir / "in.wav", CommonWav(kStereoFormat, kStereo));
    // Nearly three times the size of the input, so that the new stream has to replace a longer
    // file.
    WriteFile(dir / "out.ogg", Bytes(100000, 'x'));
    MessageRecorder messages;
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "out.ogg", kQuality, messages));
    const std::optional<DecodedOgg> decoded = DecodeOggFile(dir / "out.ogg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frames(), 8820);
}

TEST(EncodeFile, WritesThroughALinkedOutput)
{
    TempDir dir;
    WriteFile(dir / "in.wav", CommonWav(kStereoFormat, kStereo));
    std::filesystem::create_directory(dir / "store");
    WriteFile(dir / "store/real.ogg", Bytes(100, 'x'));
    // The target is relative, so it resolves from the folder that holds the link.
    std::filesystem::create_symlink("store/real.ogg", dir / "out.ogg");
    MessageRecorder messages;
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "out.ogg", kQuality, messages));
    // Fails if the encode put a regular file in place of the link, since read_symlink then throws.
    EXPECT_EQ(std::filesystem::read_symlink(dir / "out.ogg"), "store/real.ogg");
    const std::optional<DecodedOgg> decoded = DecodeOggFile(dir / "store/real.ogg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frames(), 8820);
}

TEST(EncodeFile, FilesStartedInTheSameSecondShareTheSerialNumber)
{
    TempDir dir;
    // The shortest signal here, so that both encodes usually fit within one second.
    WriteFile(dir / "in.wav", CommonWav({.channels = 1}, kMono1025));
    MessageRecorder messages;
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "a.ogg", kQuality, messages));
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "b.ogg", kQuality, messages));
    // An unchanged clock after both encodes proves that they ran in the same second. Otherwise the
    // serial numbers may rightly differ and the comparison says nothing.
    if (std::time(nullptr) != before)
        GTEST_SKIP() << "the clock passed a second boundary";
    EXPECT_EQ(DecodeOggFile(dir / "a.ogg")->serialNumber, DecodeOggFile(dir / "b.ogg")->serialNumber);
}

TEST(EncodeFile, ParallelCallsKeepTheirOwnSamples)
{
    TempDir dir;
    constexpr int kFiles = 4;
    for (int i = 0; i < kFiles; ++i)
        WriteFile(dir / ("in" + std::to_string(i) + ".wav"),
                  CommonWav({.channels = 1}, Tone(20000, 300.0 + 200 * i, 44100, 8000)));
    // Declared after dir on purpose: if an assertion returns early, the futures are destroyed
    // first, and those from std::async wait for their threads, so the folder outlives the encodes
    // that use it.
    std::vector<std::future<bool>> encodes;
    // The async policy starts a thread for each file; a deferred call would run only at get(), one
    // after another. The index is captured by value because the loop goes on changing it.
    for (int i = 0; i < kFiles; ++i)
        encodes.push_back(std::async(std::launch::async, [&dir, i] {
            MessageRecorder messages;
            const std::string n = std::to_string(i);
            return EncodeFile(dir / ("in" + n + ".wav"), dir / ("out" + n + ".ogg"), kQuality, messages);
        }));
    for (int i = 0; i < kFiles; ++i) {
        ASSERT_TRUE(encodes[static_cast<size_t>(i)].get());
        const std::optional<DecodedOgg> decoded = DecodeOggFile(dir / ("out" + std::to_string(i) + ".ogg"));
        ASSERT_TRUE(decoded);
        // The files carry 300, 500, 700 and 900 Hz, so samples from another encode would show up
        // as a missing tone.
        EXPECT_GT(ToneLevel(decoded->pcm[0], 300.0 + 200 * i, 44100), 0.2) << "file " << i;
    }
}

} // namespace

} // namespace tarnwick
