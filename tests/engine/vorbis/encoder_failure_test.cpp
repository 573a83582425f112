/*
 * Gives the encoder inputs it can't take and outputs it can't create, and checks that each is
 * refused with one exact message and an unchanged folder. A single test body runs a table of rows.
 * A row holds paths relative to the temporary folder, since that folder exists only once the test
 * runs; the body joins the two and builds the full expected message just before comparing.
 */
#include "tests/engine/vorbis/encoder_failure_fixture.h"
#include "tests/support/temp_dir.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// These templates are compared unfilled, with their arguments beside them: the 8-bit row expects
// kDepth and the argument "8", not a finished sentence.
constexpr const char* kDepth = "%1ビットのデータです";
constexpr const char* kNotRiffWave = "RIFF/WAVE形式のファイルではありません";
constexpr const char* kNotPcm = "PCM以外の形式です (%1)";
constexpr const char* kChannelsAndRate = "%1チャンネル、%2 Hz";

struct RefusalCase {
    const char* name;
    // Written as in.wav unless absent.
    std::optional<Bytes> input;
    // Both names are joined to the temporary folder, so "." means the folder itself, and
    // "missing/out.ogg" has a parent that is never created.
    std::string inputName;
    std::string outputName;
    RecordedMessage expected;
    // For a box about a file: its name in the folder, and the reason.
    std::optional<FailedFile> file {};
};

// GoogleTest prints the parameter when a row fails; the name is readable where the bytes of a
// whole WAV file are not.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c)
{
    return out << c.name;
}

// Each refusal shows its one message, returns false and leaves the folder
// as it was: no output, no temporary file.
class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ShowsItsMessageAndWritesNothing)
{
    const RefusalCase& c = GetParam();
    TempDir dir;
    if (c.input)
        WriteFile(dir / "in.wav", *c.input);
    // Listed after the input is written, so in.wav counts as part of the untouched folder in the
    // rows that have one.
    const std::vector<std::string> before = dir.EntryNames();
    MessageRecorder messages;

    EXPECT_FALSE(EncodeFile(dir / c.inputName, dir / c.outputName, kQuality, messages));
    const RecordedMessage expected =
        c.file ? About(c.expected, dir / c.file->path, c.file->systemError, c.file->fault) : c.expected;
    EXPECT_EQ(messages.Messages(), std::vector<RecordedMessage> {expected});
    EXPECT_EQ(dir.EntryNames(), before);
}

// A reason is either a system error or a fault with systemError 0; no row has both. Depth,
// container and format rows share the text kNot16Bit, so only the fault tells them apart. The rows
// with 4 and 32 bits expect the format as the reason rather than the depth, so the order of those
// checks matters. The kSetupFailed rows are refused for their channel count or rate and quote both
// values.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Refusal,
    testing::Values(
        RefusalCase {"MissingInput", std::nullopt, "in.wav", "out.ogg", kInputNotOpened, FailedFile {"in.wav", ENOENT}},
        RefusalCase {"InputIsAFolder", std::nullopt, ".", "out.ogg", kInputNotOpened, FailedFile {".", 0}},
        // The depth refusal names what is wrong with the file.
        RefusalCase {"EightBit", CommonWav({.bitsPerSample = 8}, {}), "in.wav", "out.ogg", kNot16Bit,
                     FailedFile {"in.wav", 0, {kDepth, {"8"}}}},
        RefusalCase {"TwentyFourBit", CommonWav({.bitsPerSample = 24}, {1, 2, 3}), "in.wav", "out.ogg", kNot16Bit,
                     FailedFile {"in.wav", 0, {kDepth, {"24"}}}},
        RefusalCase {"ShorterThanHeader", Bytes(40, 0), "in.wav", "out.ogg", kNot16Bit,
                     FailedFile {"in.wav", 0, {kNotRiffWave}}},
        RefusalCase {"NotAWavAtAll", Bytes(4000, 'x'), "in.wav", "out.ogg", kNot16Bit,
                     FailedFile {"in.wav", 0, {kNotRiffWave}}},
        RefusalCase {"ImaAdpcm", CommonWav({.formatTag = 0x11, .bitsPerSample = 4}, {1, 2}), "in.wav", "out.ogg",
                     kNot16Bit, FailedFile {"in.wav", 0, {kNotPcm, {"IMA ADPCM, 0x0011"}}}},
        RefusalCase {"FloatOfAnUnnamedFormat", CommonWav({.formatTag = 0x1234, .bitsPerSample = 32}, {1, 2}), "in.wav",
                     "out.ogg", kNot16Bit, FailedFile {"in.wav", 0, {kNotPcm, {"0x1234"}}}},
        RefusalCase {"ZeroChannels", CommonWav({.channels = 0}, {1, 2}), "in.wav", "out.ogg", kSetupFailed,
                     FailedFile {"in.wav", 0, {kChannelsAndRate, {"0", "44100"}}}},
        RefusalCase {"TooManyChannels", CommonWav({.channels = 256}, {1, 2}), "in.wav", "out.ogg", kSetupFailed,
                     FailedFile {"in.wav", 0, {kChannelsAndRate, {"256", "44100"}}}},
        RefusalCase {"RateZero", CommonWav({.sampleRate = 0}, {1, 2}), "in.wav", "out.ogg", kSetupFailed,
                     FailedFile {"in.wav", 0, {kChannelsAndRate, {"2", "0"}}}},
        RefusalCase {"RateAbsurd", CommonWav({.sampleRate = 4000000000u}, {1, 2}), "in.wav", "out.ogg", kSetupFailed,
                     FailedFile {"in.wav", 0, {kChannelsAndRate, {"2", "4000000000"}}}},
        RefusalCase {"OutputFolderMissing", kGoodInput, "in.wav", "missing/out.ogg", kOutputNotCreated,
                     FailedFile {"missing/out.ogg", ENOENT}},
        RefusalCase {"OutputIsAFolder", kGoodInput, "in.wav", ".", kOutputNotCreated, FailedFile {".", EISDIR}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

} // namespace tarnwick
