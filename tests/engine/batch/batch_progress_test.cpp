/*
 * Checks progress at three depths: the positions a whole batch shows, the fraction of one file's
 * encode, and the weighing of rows by size. An encode fills an EncodeProgress, and
 * BatchProgressMeter combines those of the rows into a BatchProgress, the type the observer is
 * handed: rows reported, share of the next row, share of the audio. PositionRecorder puts whole
 * steps and fine progress on one scale, so that neighbouring positions can be compared.
 */
#include "engine/batch/batch.h"
#include "engine/batch/batch_progress.h"
#include "engine/rows/file_listing.h"
#include "engine/scheduler/message_recorder.h"
#include "engine/segments/segmented_file_encode.h"
#include "engine/vorbis/encoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/recorded_message_printer.h"
#include "tests/support/short_segments.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// Low enough to keep the longest input, 60 seconds, at 480000 mono frames.
constexpr uint32_t kLowRate = 8000;

void WriteTone(const fs::path& path, int64_t frames)
{
    WriteFile(path,
              CommonWav({.channels = 1, .sampleRate = kLowRate},
                        Noise(static_cast<std::size_t>(frames), 6000, static_cast<uint32_t>(frames))));
}

// The size is text, as in the column, so a case can pass an empty or unreadable one.
FileRow SizedRow(const std::string& size)
{
    FileRow row;
    row.texts[kColumnName] = "x.wav";
    row.texts[kColumnFolder] = "/in/";
    row.texts[kColumnSize] = size;
    return row;
}

// Every position the batch shows, in rows: a progress step, or the rows
// reported and the part done of the next one.
class PositionRecorder final : public BatchObserver {
public:
    // The rows field is the place on the bar: two rows reported and half of the third done is 2.5,
    // while a step is the bare count.
    struct Position {
        bool step = false;
        double rows = 0.0;
        double audio = 0.0;
        std::size_t rowsReported = 0;
    };

    void SetStatusText(const std::string&) override {}
    void SetProgressRange(size_t) override {}
    void SetProgressPos(size_t position) override
    {
        // A step carries no audio share, so Audio repeats the last one. It reads the list before
        // this entry joins it, and gives 0 for the first.
        positions.push_back({true, static_cast<double>(position), Audio(), position});
    }
    void SetFineProgress(const BatchProgress& progress) override
    {
        positions.push_back({false, static_cast<double>(progress.rowsReported) + progress.rowFraction,
                             progress.audioFraction, progress.rowsReported});
    }
    void OutputWritten(const std::string&) override {}
    void LogLineAdded(const std::string&) override {}
    void MessageBox(const std::string& text, const std::string&, MessageIcon) override { messages.push_back(text); }

    double Audio() const { return positions.empty() ? 0.0 : positions.back().audio; }

    std::vector<Position> positions;
    std::vector<std::string> messages;
};

class BatchProgressJobsTest : public ::testing::TestWithParam<unsigned> {};

// With the real encoder: the bar's position never goes back, stands at k
// when row k is reported (the fine progress then goes on from there), and
// moves while the long first row is encoded.
TEST_P(BatchProgressJobsTest, MovesInsideARowAndNeverGoesBack)
{
    const TempDir dir;
    // The long row comes first, so with several jobs the later rows can finish before it and must
    // still wait their turn in the steps.
    WriteTone(dir / "long.wav", kLowRate * 60);
    WriteTone(dir / "short.wav", kLowRate);
    WriteTone(dir / "middle.wav", kLowRate * 20);
    ListingRequest request;
    for (const char* name : {"long.wav", "short.wav", "middle.wav"})
        request.paths.push_back(dir.File(name));
    const std::vector<FileRow> rows = ListFiles(request);
    ASSERT_EQ(rows.size(), 3u);
    BatchOptions options;
    options.jobs = GetParam();
    // A short interval, so that samples fall inside the long row's encode.
    options.progressInterval = std::chrono::milliseconds(1);
    PositionRecorder observer;

    const BatchResult result = RunBatch(rows, options, observer, SegmentedFileWork(options.jobs));

    ASSERT_EQ(result.m_outputs.size(), 3u) << testing::PrintToString(observer.messages);
    const std::vector<PositionRecorder::Position>& seen = observer.positions;
    ASSERT_FALSE(seen.empty());
    bool movedInsideTheLongRow = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(seen[i].rows, seen[i - 1].rows) << "at " << i;
            EXPECT_GE(seen[i].audio, seen[i - 1].audio) << "at " << i;
            // A step must be followed directly by a fine progress with the same count of reported
            // rows.
            if (seen[i - 1].step) {
                EXPECT_FALSE(seen[i].step);
                EXPECT_EQ(seen[i].rowsReported, seen[i - 1].rowsReported);
            }
        }
        // Looks for a fine progress strictly between 0 and 1 before a row is reported; the opening
        // position and a bare jump to 1 do not qualify.
        if (!seen[i].step && seen[i].rowsReported == 0 && seen[i].rows > 0.0 && seen[i].rows < 1.0)
            movedInsideTheLongRow = true;
    }
    EXPECT_TRUE(movedInsideTheLongRow);
    std::vector<double> steps;
    for (const PositionRecorder::Position& position : seen) {
        if (position.step)
            steps.push_back(position.rows);
    }
    EXPECT_EQ(steps, (std::vector<double> {0.0, 1.0, 2.0, 3.0}));
    EXPECT_EQ(seen.back().audio, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Jobs, BatchProgressJobsTest, ::testing::Values(1u, 2u, 3u));

// Whether one worker writes the file or every segment is spliced in, the
// progress ends at the frames in the data.
TEST(EncodeProgressTest, EndsAtTheWholeData)
{
    const TempDir dir;
    // 160123 frames: the 123 past a whole second make the end check cover an uneven last piece.
    const int64_t frames = kLowRate * 20 + 123;
    WriteTone(dir / "in.wav", frames);
    MessageRecorder messages;

    EncodeProgress whole;
    ASSERT_TRUE(EncodeFile((dir / "in.wav").string(), (dir / "whole.ogg").string(), 0.4f, messages, {}, &whole));
    EXPECT_EQ(whole.Fraction(), 1.0);

    EncodeProgress segmented;
    // Short segments make the 20-second file split; the SegmentCount check below confirms that it
    // did.
    SegmentedFileEncode encode((dir / "in.wav").string(), (dir / "segmented.ogg").string(), 0.4f,
                               [](const WaveLayout&, int64_t, long) { return ShortSegments(kLowRate); }, &segmented);
    std::optional<bool> converted;
    double before = 0.0;
    // One thread plays both parts: it runs helping units until none is offered, then one unit of
    // the row's own, and repeats until RunOwnUnit returns a verdict. The default stop token has no
    // source, so it cannot ask for a stop.
    while (!converted) {
        while (const RowWork::Unit unit = encode.TakeHelpingUnit(1000))
            unit({});
        converted = encode.RunOwnUnit(messages, {});
        EXPECT_GE(segmented.Fraction(), before);
        before = segmented.Fraction();
    }
    ASSERT_TRUE(*converted) << testing::PrintToString(messages.Messages());
    EXPECT_GT(encode.SegmentCount(), 2u);
    EXPECT_EQ(segmented.Fraction(), 1.0);
}

struct MeterCase {
    const char* label;
    std::vector<std::string> sizes;
    // Each row's encode progress, in quarters, when the meter reads it.
    std::vector<int> quarters;
    std::size_t rowsReported;
    double rowFraction;
    double audioFraction;
};

class BatchProgressMeterTest : public ::testing::TestWithParam<MeterCase> {};

TEST_P(BatchProgressMeterTest, WeighsEachRowByItsSize)
{
    const MeterCase& c = GetParam();
    std::vector<FileRow> rows;
    for (const std::string& size : c.sizes)
        rows.push_back(SizedRow(size));
    BatchProgressMeter meter(rows);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // With 4 frames in a row, SetDone(2) means half of it.
        meter.Row(row).SetFrames(4);
        meter.Row(row).SetDone(c.quarters[row]);
    }

    meter.Sample();
    BatchProgress progress;
    for (std::size_t row = 0; row < c.rowsReported; ++row)
        progress = meter.RowReported();
    if (c.rowsReported == 0)
        progress = meter.Sample();

    EXPECT_EQ(progress.rowsReported, c.rowsReported);
    EXPECT_DOUBLE_EQ(progress.rowFraction, c.rowFraction);
    EXPECT_DOUBLE_EQ(progress.audioFraction, c.audioFraction);
}

// A row's weight is its size over the sum. Sizes 300 and 100 with the first half done give 0.5 *
// 0.75 = 0.375. With rows ahead, the audio share is 0.0625 + 0.25 + 0.25 = 0.5625, while
// rowFraction looks at row 0 alone. With no usable size the two weights are equal, so 0.5 + 0.5 *
// 0.5 = 0.75. With one size unreadable, that row weighs nothing and the other carries the whole
// weight, so its half gives 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchProgressMeterTest,
    ::testing::Values(MeterCase {"big_row_half_done", {"300", "100"}, {2, 0}, 0, 0.5, 0.375},
                      MeterCase {"rows_ahead_count_before_their_turn",
                                 {"100", "100", "200"},
                                 {1, 4, 2},
                                 0,
                                 0.25,
                                 0.0625 + 0.25 + 0.25},
                      // A row that failed part way counts whole once reported.
                      MeterCase {"reported_row_counts_whole", {"100", "300"}, {1, 2}, 1, 0.5, 0.25 + 0.375},
                      MeterCase {"every_row_reported", {"100", "300"}, {4, 4}, 2, 0.0, 1.0},
                      // Sizes that tell nothing: every row weighs the same.
                      MeterCase {"no_sizes", {"", "0"}, {4, 2}, 0, 1.0, 0.75},
                      MeterCase {"one_size_unreadable", {"x", "100"}, {4, 2}, 0, 1.0, 0.5}),
    [](const auto& test) { return std::string(test.param.label); });

} // namespace

} // namespace tarnwick
