#include "engine/scheduler/message_recorder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/recorded_message_printer.h"
#include "tests/support/segment_signals.h"
#include "tests/support/segmented_encode_run.h"
#include "tests/support/short_segments.h"
#include "tests/support/temp_dir.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

// A write that fails midway, as on a full disk, fails the file with the
// write message and leaves the output that was in the way as it was.
TEST(SegmentedWriteFailure, FailsAndKeepsTheExistingOutput)
{
    constexpr uint32_t kRate = 44100;
    const SegmentParameters parameters = ShortSegments(kRate);
    const Bytes old(777, 'o');
    TempDir dir;
    WriteFile(dir / "in.wav", MakeWav(Signal::Speech, 2, kRate, 2 * parameters.segmentFrames));
    WriteFile(dir / "out.ogg", old);
    MessageRecorder messages;
    {
        const ScopedFileSizeLimit fullAfter(4096);
        EXPECT_FALSE(EncodeSegmented(dir / "in.wav", dir / "out.ogg", 0.4f, parameters, messages).converted);
    }
    const RecordedMessage notWritten {"出力ファイルの書き込みに失敗しました", "エラー", MessageIcon::Error,
                                      FailedFile {dir / "out.ogg", EFBIG}};
    EXPECT_EQ(messages.Messages(), std::vector<RecordedMessage> {notWritten});
    EXPECT_EQ(ReadFile(dir / "out.ogg"), old);
    EXPECT_EQ(dir.EntryNames(), (std::vector<std::string> {"in.wav", "out.ogg"}));
}

} // namespace

} // namespace tarnwick
