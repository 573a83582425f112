/*
 * Runs whole batches with the real encoder on wav files built from tones, then decodes the ogg
 * files they write. Inputs go under in, the output folder is out, and RunBatch gets the rows, the
 * options and a recording observer. One test stops a batch from inside the observer's callback.
 * The other two run the same rows with different job counts and compare events and decoded samples
 * with the one-job run, so a run must be decoded before the next one writes to the same paths.
 */
#include "engine/batch/batch.h"
#include "tests/engine/batch/batch_fakes.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

TEST(BatchEndToEndTest, StopRemovesTheOutputsInFlightAndKeepsTheCompleteOnes)
{
    const TempDir dir;
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    WriteFile(dir / "in/short.wav",
              CommonWav({}, Interleave({Tone(4410, 440, 44100, 8000), Tone(4410, 660, 44100, 8000)})));
    // Thirty seconds against a tenth of a second (4410 / 44100) leaves this row still encoding
    // when the short one is reported.
    WriteFile(dir / "in/long.wav",
              CommonWav({}, Interleave({Tone(44100 * 30, 440, 44100, 8000), Tone(44100 * 30, 660, 44100, 8000)})));
    // The input path is the folder text followed directly by the name, so the folder has to end in
    // a slash.
    const std::string in = (dir / "in").string() + "/";
    BatchOptions options;
    options.m_bEnablePath = true;
    options.outputFolder = (dir / "out").string();
    options.jobs = 2;
    std::stop_source stop;
    bool longWasInFlight = false;
    RecordingObserver observer;
    // The callback runs inside RunBatch and polls up to 1000 times, 10 ms apart, so a long row
    // that does not start costs about ten seconds and fails the check below instead of hanging.
    observer.onOutput = [&](const std::string&) {
        // The long row's temporary file shows that its encode runs.
        for (int i = 0; i < 1000 && !longWasInFlight; ++i) {
            longWasInFlight = EntryNames(dir / "out").size() == 2;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop.request_stop();
    };

    const BatchResult result = RunBatch({MakeRow(in, "short.wav"), MakeRow(in, "long.wav")}, options, observer,
                                        SegmentedFileWork(options.jobs), stop.get_token());

    EXPECT_TRUE(longWasInFlight);
    EXPECT_EQ(result.outcome, BatchOutcome::Stopped);
    // The comparison takes in the whole folder, so a leftover temporary file fails it as surely as
    // a long.ogg.
    EXPECT_EQ(EntryNames(dir / "out"), std::vector<std::string> {"short.ogg"});
    const std::optional<DecodedOgg> decoded = DecodeOggFile((dir / "out/short.ogg").string());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frames(), 4410);
}

TEST(BatchEndToEndTest, TwoJobsWriteAndReportWhatOneJobDoes)
{
    const TempDir dir;
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    WavFormat eightBit;
    eightBit.bitsPerSample = 8;
    const std::vector<int16_t> tone = Interleave({Tone(20000, 440, 44100, 8000), Tone(20000, 660, 44100, 8000)});
    WriteFile(dir / "in/a.wav", CommonWav({}, tone));
    // The same samples under a format that says 8 bits: the batch must refuse this row and carry
    // on with c.
    WriteFile(dir / "in/b.wav", CommonWav(eightBit, tone));
    // Reversing interleaved samples also swaps the channels, so the first channel of c is the 660
    // Hz tone backwards, unlike that of a.
    WriteFile(dir / "in/c.wav", CommonWav({}, std::vector<int16_t>(tone.rbegin(), tone.rend())));
    const std::string in = (dir / "in").string() + "/";
    const std::string out = (dir / "out").string() + "/";
    const std::vector<FileRow> rows {MakeRow(in, "a.wav"), MakeRow(in, "b.wav"), MakeRow(in, "c.wav")};
    BatchOptions options;
    options.m_bEnablePath = true;
    options.outputFolder = out;

    std::vector<std::vector<std::string>> events;
    std::vector<std::vector<std::vector<float>>> decoded;
    for (const unsigned jobs : {1u, 2u}) {
        options.jobs = jobs;
        RecordingObserver observer;

        const BatchResult result = RunBatch(rows, options, observer, SegmentedFileWork(options.jobs));

        // An ASSERT, since the checks after the loop index two decoded files per run.
        ASSERT_EQ(result.m_outputs, (std::vector<std::string> {out + "a.ogg", out + "c.ogg"}));
        EXPECT_EQ(result.m_log, in + "b.wavを変換できませんでした\r\n");
        events.push_back(observer.events);
        std::vector<std::vector<float>>& pcm = decoded.emplace_back();
        for (const std::string& path : result.m_outputs) {
            const std::optional<DecodedOgg> ogg = DecodeOggFile(path);
            ASSERT_TRUE(ogg);
            EXPECT_EQ(ogg->channels, 2);
            EXPECT_EQ(ogg->frames(), 20000);
            pcm.push_back(ogg->pcm.front());
        }
    }
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(decoded[0], decoded[1]);
    // Guards the comparison above: if both files held the same samples, a run that mixed them up
    // would pass.
    EXPECT_NE(decoded[0][0], decoded[0][1]);
    EXPECT_EQ(std::count(events[1].begin(), events[1].end(), "message 16bitのデータしか対応していません [警告] 2"), 1);
}

// Several rows on a few workers: each row's work is asked about by the
// workers while another row opens its input, and a long row is split
// beside short ones. Under ThreadSanitizer this is the batch that shows a
// race between a row's questions and its own units.
TEST(BatchEndToEndTest, SeveralFilesOnAFewWorkersWriteWhatOneWorkerDoes)
{
    const TempDir dir;
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    const std::string in = (dir / "in").string() + "/";
    std::vector<FileRow> rows;
    for (const int seconds : {1, 2, 40, 1, 3, 1}) {
        const std::string name = "take" + std::to_string(rows.size()) + ".wav";
        const auto frames = static_cast<size_t>(seconds * 44100);
        // The first channel's pitch follows the length, 350 Hz for one second and 2300 Hz for
        // forty, so swapping rows of different length changes the decoded samples.
        WriteFile(
            dir / "in" / name,
            CommonWav({},
                      Interleave({Tone(frames, 300.0 + 50 * seconds, 44100, 8000), Tone(frames, 500, 44100, 6000)})));
        rows.push_back(MakeRow(in, name));
    }
    BatchOptions options;
    options.m_bEnablePath = true;
    options.outputFolder = (dir / "out").string();

    std::vector<std::vector<std::string>> events;
    std::vector<std::vector<std::vector<float>>> decoded;
    for (const unsigned jobs : {1u, 3u, 5u}) {
        options.jobs = jobs;
        RecordingObserver observer;

        const BatchResult result = RunBatch(rows, options, observer, SegmentedFileWork(options.jobs));

        ASSERT_EQ(result.outcome, BatchOutcome::Converted);
        ASSERT_EQ(result.m_outputs.size(), rows.size());
        events.push_back(observer.events);
        std::vector<std::vector<float>>& pcm = decoded.emplace_back();
        for (const std::string& path : result.m_outputs) {
            const std::optional<DecodedOgg> ogg = DecodeOggFile(path);
            ASSERT_TRUE(ogg);
            // Both channels go in, in row order: twelve vectors for the six rows.
            pcm.insert(pcm.end(), ogg->pcm.begin(), ogg->pcm.end());
        }
    }
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_EQ(events[i], events[0]);
        EXPECT_EQ(decoded[i], decoded[0]);
    }
}

} // namespace

} // namespace tarnwick
