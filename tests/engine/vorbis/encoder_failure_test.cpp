#include "engine/vorbis/encoder.h"
#include "tests/support/effective_user.h"
#include "tests/support/failing_stream.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/recorded_message_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

constexpr float kQuality = 0.4f;
const RecordedMessage kInputNotOpened {"入力ファイルが開けません", "エラー", MessageIcon::Error};
const RecordedMessage kNot16Bit {"16bitのデータしか対応していません", "警告", MessageIcon::Warning};
const RecordedMessage kSetupFailed {"エンコーダーの初期化に失敗しました", "エラー", MessageIcon::Error};
const RecordedMessage kOutputNotCreated {"出力ファイルの作成に失敗しました", "エラー", MessageIcon::Error};
const RecordedMessage kOutputNotWritten {"出力ファイルの書き込みに失敗しました", "エラー", MessageIcon::Error};
const RecordedMessage kInputNotRead {"入力ファイルの読み込みに失敗しました", "エラー", MessageIcon::Error};
constexpr const char* kDepth = "%1ビットのデータです";
constexpr const char* kNotRiffWave = "RIFF/WAVE形式のファイルではありません";
constexpr const char* kNotPcm = "PCM以外の形式です (%1)";
constexpr const char* kChannelsAndRate = "%1チャンネル、%2 Hz";

const std::vector<int16_t> kTwoSecondsStereo =
    Interleave({Tone(88200, 440, 44100, 8000), Tone(88200, 550, 44100, 8000)});
const Bytes kGoodInput = CommonWav({}, kTwoSecondsStereo);
const Bytes kOldOutput(777, 'o');

struct RefusalCase {
    const char* name;
    // Written as in.wav unless absent.
    std::optional<Bytes> input;
    std::string inputName;
    std::string outputName;
    RecordedMessage expected;
    // For a box about a file: its name in the folder, and the reason.
    std::optional<FailedFile> file {};
};

RecordedMessage About(RecordedMessage message, const fs::path& path, int systemError, FileFault fault = {})
{
    message.file = FailedFile {path.string(), systemError, std::move(fault)};
    return message;
}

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
    const std::vector<std::string> before = dir.EntryNames();
    MessageRecorder messages;

    EXPECT_FALSE(EncodeFile(dir / c.inputName, dir / c.outputName, kQuality, messages));
    const RecordedMessage expected =
        c.file ? About(c.expected, dir / c.file->path, c.file->systemError, c.file->fault) : c.expected;
    EXPECT_EQ(messages.Messages(), std::vector<RecordedMessage> {expected});
    EXPECT_EQ(dir.EntryNames(), before);
}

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

// The permission cases need an unprivileged user: root writes anywhere.
class UnwritableOutput : public testing::Test {
protected:
    void SetUp() override
    {
        fs::permissions(dir.path(), fs::perms::all);
        WriteFile(dir / "in.wav", kGoodInput);
    }

    TempDir dir;
    MessageRecorder messages;
};

TEST_F(UnwritableOutput, ReadOnlyFolderIsRefused)
{
    fs::create_directory(dir / "out");
    fs::permissions(dir / "out",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    {
        const ScopedUnprivilegedUser nobody;
        EXPECT_FALSE(EncodeFile(dir / "in.wav", dir / "out/a.ogg", kQuality, messages));
    }
    EXPECT_EQ(messages.Messages(), std::vector<RecordedMessage> {About(kOutputNotCreated, dir / "out/a.ogg", EACCES)});
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST_F(UnwritableOutput, WritableOutputInReadOnlyFolderIsOverwrittenInPlace)
{
    fs::create_directory(dir / "out");
    WriteFile(dir / "out/a.ogg", kOldOutput);
    fs::permissions(dir / "out/a.ogg",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(dir / "out",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    {
        const ScopedUnprivilegedUser nobody;
        EXPECT_TRUE(EncodeFile(dir / "in.wav", dir / "out/a.ogg", kQuality, messages));
    }
    EXPECT_TRUE(messages.Messages().empty());
    const std::optional<DecodedOgg> decoded = DecodeOggFile(dir / "out/a.ogg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frames(), 88200);
    EXPECT_EQ(EntryNames(dir / "out"), std::vector<std::string> {"a.ogg"});
}

TEST_F(UnwritableOutput, ReadOnlyExistingOutputIsRefusedAndKept)
{
    WriteFile(dir / "out.ogg", kOldOutput);
    fs::permissions(dir / "out.ogg", fs::perms::owner_read | fs::perms::others_read);
    {
        const ScopedUnprivilegedUser nobody;
        EXPECT_FALSE(EncodeFile(dir / "in.wav", dir / "out.ogg", kQuality, messages));
    }
    EXPECT_EQ(messages.Messages(), std::vector<RecordedMessage> {About(kOutputNotCreated, dir / "out.ogg", EACCES)});
    EXPECT_EQ(ReadFile(dir / "out.ogg"), kOldOutput);
    EXPECT_EQ(dir.EntryNames(), (std::vector<std::string> {"in.wav", "out.ogg"}));
}

// A read that fails, in the header or among the samples, is the read
// failure; never a fall-back that takes the header for sound.
class ReadFailure : public testing::TestWithParam<int64_t> {};

TEST_P(ReadFailure, ShowsTheReadMessageAndKeepsTheOutput)
{
    TempDir dir;
    WriteFile(dir / "out.ogg", kOldOutput);
    MessageRecorder messages;
    EXPECT_FALSE(
        EncodeOpenFile(StreamFailingAt(kGoodInput, GetParam()), "in.wav", dir / "out.ogg", kQuality, messages));
    EXPECT_EQ(messages.Messages(), std::vector<RecordedMessage> {About(kInputNotRead, "in.wav", EIO)});
    EXPECT_EQ(ReadFile(dir / "out.ogg"), kOldOutput);
    EXPECT_EQ(dir.EntryNames(), std::vector<std::string> {"out.ogg"});
}

INSTANTIATE_TEST_SUITE_P(Offsets, ReadFailure, testing::Values(36, 44 + 100000), [](const auto& test) {
    return std::string(test.param == 36 ? "InTheHeader" : "AmongTheSamples");
});

// Records the folder's entries at the moment each message is shown.
class FolderWatchingMessages : public MessageBoxService {
public:
    explicit FolderWatchingMessages(const TempDir& dir)
        : m_dir(dir)
    {
    }

    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override
    {
        recorder.MessageBox(text, caption, icon);
        entriesWhenShown.push_back(m_dir.EntryNames());
    }

    void FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                        const FailedFile& file) override
    {
        recorder.FileMessageBox(text, caption, icon, file);
        entriesWhenShown.push_back(m_dir.EntryNames());
    }

    MessageRecorder recorder;
    std::vector<std::vector<std::string>> entriesWhenShown;

private:
    const TempDir& m_dir;
};

TEST(EncodeFileWriteError, FailsAndKeepsTheExistingOutput)
{
    TempDir dir;
    WriteFile(dir / "in.wav", kGoodInput);
    WriteFile(dir / "out.ogg", kOldOutput);
    FolderWatchingMessages messages(dir);
    {
        const ScopedFileSizeLimit fullAfter(4096);
        EXPECT_FALSE(EncodeFile(dir / "in.wav", dir / "out.ogg", kQuality, messages));
    }
    EXPECT_EQ(messages.recorder.Messages(),
              std::vector<RecordedMessage> {About(kOutputNotWritten, dir / "out.ogg", EFBIG)});
    EXPECT_EQ(ReadFile(dir / "out.ogg"), kOldOutput);
    // The partial stream is gone already while the message is up.
    const std::vector<std::string> untouched {"in.wav", "out.ogg"};
    EXPECT_EQ(messages.entriesWhenShown, std::vector<std::vector<std::string>> {untouched});
    EXPECT_EQ(dir.EntryNames(), untouched);
}

} // namespace

} // namespace tarnwick
