/*
 * Checks which comments an encode writes into the Vorbis comment header from a WAV's LIST, id3 and
 * smpl chunks. The helpers build WAVs with chunks before or after the samples, some of them
 * damaged, and Encode runs the segmented encode on them. The tests then compare the decoded
 * comments as an ordered list, scan the raw header bytes for the loop, or compare a split encode
 * with a single-segment one byte for byte.
 */
#include "engine/base/text_encoding.h"
#include "engine/scheduler/message_recorder.h"
#include "engine/vorbis/stream_serial.h"
#include "tests/support/environment.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/segmented_encode_run.h"
#include "tests/support/short_segments.h"
#include "tests/support/tag_chunks.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

constexpr float kQuality = 0.4f;
constexpr uint32_t kRate = 44100;
// A tenth of a second, with 4409 as its last frame; the loop cases below are set against that
// limit.
constexpr size_t kFrames = 4410;

std::vector<int16_t> Samples(size_t frames = kFrames)
{
    return Interleave({Tone(frames, 440, kRate, 8000), Tone(frames, 660, kRate, 8000)});
}

// fmt, then the chunks given before the samples, the samples, and the
// chunks given after them.
Bytes Wav(const std::vector<std::pair<std::string, Bytes>>& before,
          const std::vector<std::pair<std::string, Bytes>>& after = {}, size_t frames = kFrames)
{
    WavBuilder wav;
    wav.Fmt({});
    for (const auto& [id, body] : before)
        wav.Chunk(id, body);
    wav.Data(Samples(frames));
    for (const auto& [id, body] : after)
        wav.Chunk(id, body);
    return wav.Build();
}

// The chunk as the last of the file, its header declaring more than the
// file holds, its body cut off after `kept` bytes.
Bytes CutShortAtTheEnd(const Bytes& wav, const std::string& id, const Bytes& body, size_t kept)
{
    // `kept` must not exceed the body's size, or the end iterator would pass the end of the body.
    ByteWriter out;
    out.Append(wav).Id(id).U32(static_cast<uint32_t>(body.size() + 1000));
    out.Append(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(kept)));
    return out.bytes();
}

std::string Cp932(const std::string& utf8)
{
    return ConvertText("CP932", "UTF-8", utf8).value();
}

// Encodes the input as the batch does, split into segments, with or
// without its tags.
bool Encode(const std::string& input, const std::string& output, bool keepTags, SegmentParameters parameters = {})
{
    // Parameters left at their default have a zero segment length; it becomes 1073741824 frames,
    // far more than the 441000 of the longest input here, so the input stays one segment.
    if (parameters.segmentFrames == 0)
        parameters.segmentFrames = 1 << 30;
    MessageRecorder messages;
    return EncodeSegmented(input, output, kQuality, parameters, messages, {}, OutputOptions {.keepTags = keepTags})
        .converted;
}

struct TagCase {
    const char* name;
    const char* language;
    Bytes wav;
    std::vector<std::string> comments;
};

std::ostream& operator<<(std::ostream& out, const TagCase& c)
{
    return out << c.name;
}

class CommentsWritten : public testing::TestWithParam<TagCase> {};

TEST_P(CommentsWritten, AreTheInputsTagsInOrder)
{
    const TagCase& c = GetParam();
    // Must be in force before Encode reads the tags: the CP932 bytes 89 CC are 歌 under Japanese
    // and ‰Ì under English.
    const ScopedLocale language(c.language);
    TempDir dir;
    WriteFile(dir / "in.wav", c.wav);

    ASSERT_TRUE(Encode(dir / "in.wav", dir / "out.ogg", true));

    const std::optional<DecodedOgg> decoded = DecodeOggFile(dir / "out.ogg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->comments, c.comments);
    // The tags never change the sound.
    EXPECT_EQ(decoded->frames(), static_cast<int64_t>(kFrames));
}

// The expected lists keep one order: the loop, the encoder, then the tags by name, wherever they
// stood in the input. The software tags ISFT and TSSE give no comment. ID3 replaces INFO field by
// field, so an INFO album stays beside an ID3 title. A loop's end frame is inclusive: 1000 to 3999
// gives 3999 - 1000 + 1 = 3000. Of two loops the first counts, and a loop that ends at frame 4410
// or before its own start is dropped whole.
const std::vector<TagCase> kTagCases {
    {"NoTags", "en_US.UTF-8", Wav({}), {"ENCODER=enc"}},
    {"InfoBeforeTheSamples",
     "en_US.UTF-8",
     Wav({{"LIST", InfoList({{"INAM", "Night Drive"}, {"IART", "The Band"}, {"ITRK", "7"}, {"ISFT", "Lavf59"}})}}),
     {"ENCODER=enc", "ARTIST=The Band", "TITLE=Night Drive", "TRACKNUMBER=7"}},
    {"InfoAfterTheSamplesWithFfmpegsTrackNumber",
     "en_US.UTF-8",
     Wav({}, {{"LIST", InfoList({{"IPRD", "Album"}, {"IPRT", "3"}, {"ICRD", "2021-05-01"}, {"IGNR", "Ambient"}})}}),
     {"ENCODER=enc", "ALBUM=Album", "DATE=2021-05-01", "GENRE=Ambient", "TRACKNUMBER=3"}},
    {"Cp932UnderJapanese",
     "ja_JP.UTF-8",
     Wav({{"LIST", InfoList({{"INAM", Cp932("夜明けの歌")}, {"IART", Cp932("山田")}})}}),
     {"ENCODER=enc", "ARTIST=山田", "TITLE=夜明けの歌"}},
    {"Cp932UnderEnglishIsWindows1252",
     "en_US.UTF-8",
     Wav({{"LIST", InfoList({{"INAM", Cp932("歌")}})}}),
     {"ENCODER=enc", "TITLE=‰Ì"}},
    {"Windows1252UnderEnglish",
     "en_US.UTF-8",
     Wav({{"LIST", InfoList({{"INAM", "Caf\xE9 M\xFCller"}})}}),
     {"ENCODER=enc", "TITLE=Café Müller"}},
    // Not CP932 either (a lead byte with nothing after it): Windows-1252.
    {"Windows1252UnderJapanese",
     "ja_JP.UTF-8",
     Wav({{"LIST", InfoList({{"INAM", "Caf\xE9"}})}}),
     {"ENCODER=enc", "TITLE=Café"}},
    {"Utf8UnderEitherLanguage",
     "ja_JP.UTF-8",
     Wav({{"LIST", InfoList({{"INAM", "Näive ☃"}}, false)}}),
     {"ENCODER=enc", "TITLE=Näive ☃"}},
    {"Id3v23",
     "en_US.UTF-8",
     Wav({{"id3 ", Id3v2Tag(3, {{"TIT2", "Ünïcode 歌"}, {"TPE1", "Artist"}, {"TSSE", "LAME"}, {"TRCK", "2/9"}})}}),
     {"ENCODER=enc", "ARTIST=Artist", "TITLE=Ünïcode 歌", "TRACKNUMBER=2/9"}},
    {"Id3v24WithTwoValues",
     "en_US.UTF-8",
     Wav({}, {{"ID3 ", Id3v2Tag(4, {{"TIT2", "Title"}, {"TPE1", std::string("One\0Two", 7)}})}}),
     {"ENCODER=enc", "ARTIST=One", "ARTIST=Two", "TITLE=Title"}},
    {"Id3v2WinsOverInfo",
     "en_US.UTF-8",
     Wav({{"LIST", InfoList({{"INAM", "Info title"}, {"IPRD", "Info album"}})}},
         {{"id3 ", Id3v2Tag(4, {{"TIT2", "ID3 title"}})}}),
     {"ENCODER=enc", "ALBUM=Info album", "TITLE=ID3 title"}},
    {"LoopFirst",
     "en_US.UTF-8",
     Wav({{"smpl", SamplerChunk({{1000, 3999}})}, {"LIST", InfoList({{"INAM", "Theme"}})}}),
     {"LOOPSTART=1000", "LOOPLENGTH=3000", "ENCODER=enc", "TITLE=Theme"}},
    {"LoopToTheLastFrame",
     "en_US.UTF-8",
     Wav({}, {{"smpl", SamplerChunk({{0, kFrames - 1}, {5, 6}})}}),
     {"LOOPSTART=0", "LOOPLENGTH=4410", "ENCODER=enc"}},
    {"LoopPastTheEnd", "en_US.UTF-8", Wav({{"smpl", SamplerChunk({{1000, kFrames}})}}), {"ENCODER=enc"}},
    {"LoopBackwards", "en_US.UTF-8", Wav({{"smpl", SamplerChunk({{2000, 1999}})}}), {"ENCODER=enc"}},
    // Tags that lie give what could be read of them.
    {"InfoCutShort",
     "en_US.UTF-8",
     CutShortAtTheEnd(Wav({}), "LIST", InfoList({{"INAM", "Whole"}, {"IART", "Cut off here"}}), 20),
     {"ENCODER=enc", "TITLE=Whole"}},
    {"Id3FrameLargerThanTheTag",
     "en_US.UTF-8",
     Wav({{"id3 ",
           [] {
               Bytes tag = Id3v2Tag(4, {{"TIT2", "Title"}});
               // An ID3v2 header takes 10 bytes and a frame's id 4, so byte 14 is the highest byte
               // of the first frame's size. In version 2.4 each size byte carries 7 bits, so 0x7F
               // there claims at least 127 * 2^21 = 266338304 bytes, and the title is expected to
               // be dropped rather than read in part.
               tag[14] = 0x7F;
               return tag;
           }()}}),
     {"ENCODER=enc"}},
    {"SamplerCutShort", "en_US.UTF-8", CutShortAtTheEnd(Wav({}), "smpl", SamplerChunk({{1, 2}}), 50), {"ENCODER=enc"}},
    {"SamplerWithoutLoops", "en_US.UTF-8", Wav({{"smpl", SamplerChunk({})}}), {"ENCODER=enc"}},
    {"SamplerClaimingMoreLoopsThanItHolds",
     "en_US.UTF-8",
     Wav({{"smpl", SamplerChunk({}, 0xFFFFFFFF)}}),
     {"ENCODER=enc"}},
};

INSTANTIATE_TEST_SUITE_P(Inputs, CommentsWritten, testing::ValuesIn(kTagCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CommentsWithoutTheOption, AreTheEncoderAlone)
{
    TempDir dir;
    // The loop lies within the 4410 frames and the title is plain text, so with the option on both
    // would be written.
    WriteFile(dir / "tagged.wav", Wav({{"smpl", SamplerChunk({{10, 20}})}, {"LIST", InfoList({{"INAM", "T"}})}}));

    ASSERT_TRUE(Encode(dir / "tagged.wav", dir / "out.ogg", false));

    EXPECT_EQ(DecodeOggFile(dir / "out.ogg")->comments, std::vector<std::string> {"ENCODER=enc"});
}

// RPG Maker MV reads a loop the way this does: in the comment header's first
// 255 bytes, "LOOPSTART=" and "LOOPLENGTH=" followed by the bytes up to a
// zero byte, read as a number as far as they are digits.
std::optional<long> ReadLikeMv(const std::string& header, const std::string& name)
{
    // A name must lie wholly in these bytes to be found, and digits past them are lost, so a
    // number across the border would be read short.
    const std::string scanned = header.substr(0, 255);
    const std::size_t at = scanned.find(name + "=");
    if (at == std::string::npos)
        return std::nullopt;
    std::size_t end = at + name.size() + 1;
    // Vorbis puts a 4-byte little-endian length before each comment, so the zero byte that ends
    // the text normally belongs to the next length. After LOOPSTART=1234 comes LOOPLENGTH=3088, 15
    // bytes long, and the text is 1234 followed by a byte 0x0F.
    while (end < scanned.size() && scanned[end] != '\0')
        ++end;
    const std::string text = scanned.substr(at + name.size() + 1, end - at - name.size() - 1);
    std::size_t digits = 0;
    // Counting digits cuts off that length byte. A next comment of 48 to 57 bytes would add a
    // digit, as those values are the characters '0' to '9'; ENCODER=enc after the loop length has
    // 11 bytes and stays clear of this.
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    return digits > 0 ? std::optional<long>(std::stol(text.substr(0, digits))) : std::nullopt;
}

TEST(LoopComments, AreFoundByAByteScanBeforeLongTags)
{
    TempDir dir;
    // A title longer than the bytes MV scans: a loop after it would be lost.
    WriteFile(dir / "in.wav",
              Wav({{"LIST", InfoList({{"INAM", std::string(300, 't')}, {"IART", "A"}})},
                   {"smpl", SamplerChunk({{1234, 4321}})}},
                  {}, 88200));

    ASSERT_TRUE(Encode(dir / "in.wav", dir / "out.ogg", true));

    const std::string header = CommentHeaderBytes(dir / "out.ogg");
    EXPECT_EQ(ReadLikeMv(header, "LOOPSTART"), 1234);
    EXPECT_EQ(ReadLikeMv(header, "LOOPLENGTH"), 3088);
}

// However many segments write the output, its header is the one-core one.
TEST(CommentsOfASplitEncode, AreThoseOfTheEncodeFromTheStart)
{
    TempDir dir;
    const size_t frames = 10 * kRate;
    WriteFile(dir / "in.wav",
              Wav({{"LIST", InfoList({{"INAM", "Long"}})}, {"smpl", SamplerChunk({{44100, 88199}})}},
                  {{"id3 ", Id3v2Tag(4, {{"TPE1", "Artist"}})}}, frames));
    // Ogg pages carry the stream's serial number, so both encodes need the same one for the files
    // to be equal byte for byte; this object has to stay in scope through both calls.
    const FixedStreamSerialNumber serial(0x5E65);

    ASSERT_TRUE(Encode(dir / "in.wav", dir / "one.ogg", true));
    ASSERT_TRUE(Encode(dir / "in.wav", dir / "split.ogg", true, ShortSegments(kRate)));

    EXPECT_TRUE(ReadFile(dir / "split.ogg") == ReadFile(dir / "one.ogg"));
    // The artist sits behind the samples in the input and yet ahead of the audio in the output, so
    // the tags have to be read before the header is written.
    EXPECT_EQ(DecodeOggFile(dir / "split.ogg")->comments,
              (std::vector<std::string> {"LOOPSTART=44100", "LOOPLENGTH=44100", "ENCODER=enc", "ARTIST=Artist",
                                         "TITLE=Long"}));
}

} // namespace

} // namespace tarnwick
