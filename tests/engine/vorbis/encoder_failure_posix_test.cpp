/*
 * Puts the encoder in front of failures the operating system reports: folders and files that may
 * not be written, reads that break off and a file size limit. A case prepares a temporary folder,
 * encodes once and then compares the recorded messages, the bytes of the old output and the
 * folder's entries. Where another user or a size limit is needed, it lasts only for an inner scope
 * around the encode, so the setup before it and the checks after it run without that restriction.
 */
#include "tests/engine/vorbis/encoder_failure_fixture.h"
#include "tests/support/effective_user.h"
#include "tests/support/failing_stream.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/temp_dir.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// The permission cases need an unprivileged user: root writes anywhere.
class UnwritableOutput : public testing::Test {
protected:
    void SetUp() override
    {
        // The encode may run as another user, who must be able to reach in.wav. A refusal then
        // comes from the narrower permissions that a test sets itself.
        fs::permissions(dir.path(), fs::perms::all);
        WriteFile(dir / "in.wav", kGoodInput);
    }

    TempDir dir;
    MessageRecorder messages;
};

TEST_F(UnwritableOutput, ReadOnlyFolderIsRefused)
{
    fs::create_directory(dir / "out");
    // Owner and others both lose the write permission, so the refusal doesn't depend on who owns
    // the folder. Execute stays, so that paths inside it can still be looked up.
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
    // The file may be written but its folder takes no new entries, so the encode can succeed only
    // by writing into the existing file.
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
    // The reverse of the case above: the folder is writable and the file is not. Renaming a
    // finished file over the old one would be permitted here, so this shows that the file's own
    // permission counts.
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
    // The input is a stream, and "in.wav" is only the name the message gives it; no such file is
    // in the folder, which is why out.ogg is the one entry at the end.
    EXPECT_FALSE(
        EncodeOpenFile(StreamFailingAt(kGoodInput, GetParam()), "in.wav", dir / "out.ogg", kQuality, messages));
    EXPECT_EQ(messages.Messages(), std::vector<RecordedMessage> {About(kInputNotRead, "in.wav", EIO)});
    EXPECT_EQ(ReadFile(dir / "out.ogg"), kOldOutput);
    EXPECT_EQ(dir.EntryNames(), std::vector<std::string> {"out.ogg"});
}

// Offset 36 is where the data chunk's own header starts in a 44-byte WAV header. Offset 100044 is
// 25000 stereo frames of four bytes into the samples, well before the end at 88200 frames.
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
    // One listing for each message, from either kind of box and in the order shown, so its length
    // also tells how many messages there were.
    std::vector<std::vector<std::string>> entriesWhenShown;

private:
    // Not owned: the folder must outlive this recorder.
    const TempDir& m_dir;
};

TEST(EncodeFileWriteError, FailsAndKeepsTheExistingOutput)
{
    TempDir dir;
    WriteFile(dir / "in.wav", kGoodInput);
    WriteFile(dir / "out.ogg", kOldOutput);
    FolderWatchingMessages messages(dir);
    {
        // Set after the files are written, because the input alone has over 350000 bytes and would
        // hit the limit itself.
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
