#include "engine/batch/batch.h"
#include "engine/vorbis/encoder.h"
#include "engine/rows/output_naming.h"
#include "engine/segments/segmented_file_encode.h"
#include "engine/vorbis/stream_serial.h"

#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/recorded_message_printer.h"
#include "tests/support/short_segments.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOpenFailure = "入力ファイルが開けません";

FileRow MakeRow(const std::string& folder, const std::string& name)
{
    FileRow row;
    row.texts[kColumnName] = name;
    row.texts[kColumnFolder] = folder;
    return row;
}

// Records every report as one line of text.
class RecordingObserver : public BatchObserver {
public:
    void SetStatusText(const std::string& text) override { events.push_back("status " + text); }
    void SetProgressRange(size_t rowCount) override { events.push_back("range " + std::to_string(rowCount)); }
    void SetProgressPos(size_t position) override { events.push_back("pos " + std::to_string(position)); }
    void OutputWritten(const std::string& outputPath) override
    {
        events.push_back("output " + outputPath);
        if (onOutput)
            onOutput(outputPath);
    }
    void LogLineAdded(const std::string& line) override { events.push_back("log " + line); }
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override
    {
        events.push_back("message " + text + " [" + caption + "] " + std::to_string(static_cast<int>(icon)));
        if (onMessage)
            onMessage();
    }

    std::vector<std::string> events;
    std::function<void(const std::string&)> onOutput;
    std::function<void()> onMessage;
};

// Stands in for the encoder: fails the inputs named in `failing`, with the
// message the real one shows for a missing input, and records every call.
class FakeEncoder {
public:
    virtual ~FakeEncoder() = default;

    EncodeFunction Function()
    {
        return [this](const std::string& inputPath, const std::string& outputPath, float quality,
                      MessageBoxService& messages, std::stop_token stop, EncodeProgress&) {
            return Encode(inputPath, outputPath, quality, messages, stop);
        };
    }

    virtual bool Encode(const std::string& inputPath, const std::string& outputPath, float quality,
                        MessageBoxService& messages, std::stop_token)
    {
        {
            const std::lock_guard lock(mutex);
            encodes.push_back(inputPath + " => " + outputPath);
            qualities.insert(quality);
        }
        if (failing.count(inputPath) == 0)
            return true;
        messages.MessageBox(kOpenFailure, "エラー", MessageIcon::Error);
        return false;
    }

    std::set<std::string> failing;
    std::mutex mutex;
    std::vector<std::string> encodes;
    std::set<float> qualities;
};

struct NamingCase {
    const char* label;
    const char* name;
    bool enablePath;
    const char* pathText;
    const char* append;
    // "{in}" stands for the row's folder, "{tmp}" for the test's folder.
    const char* expectedOutput;
};

std::string Expand(std::string text, const std::string& in, const std::string& tmp)
{
    for (const auto& [key, value] : {std::pair {std::string("{in}"), in}, std::pair {std::string("{tmp}"), tmp}}) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
    }
    return text;
}

class BatchNamingTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(BatchNamingTest, FormsTheOutputPath)
{
    const TempDir dir;
    fs::create_directory(dir / "out");
    const std::string tmp = dir.path().string();
    const std::string in = tmp + "/rec/";
    const NamingCase& c = GetParam();
    BatchOptions options;
    options.m_bEnablePath = c.enablePath;
    options.m_strPath = Expand(c.pathText, in, tmp);
    options.m_strAddString = c.append;
    RecordingObserver observer;
    FakeEncoder encoder;

    const BatchResult result = RunBatch({MakeRow(in, c.name)}, options, observer, encoder.Function());

    const std::string expected = Expand(c.expectedOutput, in, tmp);
    EXPECT_EQ(result.m_outputs, std::vector<std::string> {expected});
    EXPECT_EQ(encoder.encodes, std::vector<std::string> {in + c.name + " => " + expected});
}

INSTANTIATE_TEST_SUITE_P(
    Names, BatchNamingTest,
    ::testing::Values(NamingCase {"beside_input", "take1.wav", false, "", "", "{in}take1.ogg"},
                      NamingCase {"several_dots", "a.b.wav", false, "", "", "{in}a.b.ogg"},
                      NamingCase {"only_extension", ".wav", false, "", "", "{in}.ogg"},
                      NamingCase {"no_dot", "takeWAV", false, "", "", "{in}takeWAV.ogg"},
                      NamingCase {"trailing_dot", "take.", false, "", "_v2", "{in}take_v2.ogg"},
                      NamingCase {"append_text", "take1.wav", false, "", "_v2", "{in}take1_v2.ogg"},
                      NamingCase {"folder", "take1.wav", true, "{tmp}/out", "", "{tmp}/out/take1.ogg"},
                      NamingCase {"folder_with_slash", "take1.wav", true, "{tmp}/out/", "_hq",
                                  "{tmp}/out/take1_hq.ogg"},
                      NamingCase {"folder_with_two_slashes", "take1.wav", true, "{tmp}/out//", "",
                                  "{tmp}/out//take1.ogg"},
                      NamingCase {"option_off_ignores_invalid_folder", "take1.wav", false, "{tmp}/missing", "",
                                  "{in}take1.ogg"}),
    [](const auto& info) { return info.param.label; });

TEST(BatchTest, RelativeFolderIsTakenFromTheCurrentDirectoryOnce)
{
    const TempDir dir;
    fs::create_directories(dir / "out");
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    BatchOptions options;
    options.m_bEnablePath = true;
    options.m_strPath = "out";
    RecordingObserver observer;
    FakeEncoder encoder;

    const BatchResult result = RunBatch({MakeRow("/rec/", "take1.wav")}, options, observer, encoder.Function());

    EXPECT_EQ(fs::current_path(), dir.path());
    fs::current_path(before);
    EXPECT_EQ(result.m_outputs, std::vector<std::string> {"out/take1.ogg"});
}

struct CollisionCase {
    const char* label;
    // Rows as folder and name, all converted into one output folder.
    std::vector<std::pair<const char*, const char*>> rows;
    std::set<std::string> failing;
    // The inputs the encoder was called for, in order.
    std::vector<std::string> encoded;
    // Per row: "out" converted, "taken" refused for its name, "failed".
    std::vector<std::string> rowOutcomes;
};

class OutputCollisionTest : public ::testing::TestWithParam<std::tuple<CollisionCase, unsigned>> {};

// Another input's output is never written over; the same input listed
// again, or a name an earlier row failed to write, converts.
TEST_P(OutputCollisionTest, LaterInputOfTheSameNameIsRefusedBeforeItWrites)
{
    const auto& [collision, jobs] = GetParam();
    const TempDir dir;
    BatchOptions options;
    options.jobs = jobs;
    options.m_bEnablePath = true;
    options.m_strPath = dir.path().string();
    RecordingObserver observer;
    FakeEncoder encoder;
    encoder.failing = collision.failing;
    std::vector<FileRow> rows;
    for (const auto& [folder, name] : collision.rows)
        rows.push_back(MakeRow(folder, name));

    const BatchResult result = RunBatch(rows, options, observer, encoder.Function());

    std::vector<std::string> expectedEvents {"range " + std::to_string(rows.size()), "pos 0", "status "};
    std::vector<std::string> expectedOutputs;
    std::string expectedLog;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string input = rows[i].InputPath();
        const std::string output = options.m_strPath + "/" + OutputFileName(rows[i].Name(), "");
        const std::string outcome = collision.rowOutcomes[i];
        expectedEvents.push_back("status " + ConversionStatusLine(rows[i].Name(), OutputFileName(rows[i].Name(), "")));
        if (outcome == "out") {
            expectedEvents.push_back("output " + output);
            expectedOutputs.push_back(output);
        } else {
            expectedEvents.push_back(outcome == "taken"
                                         ? std::string("message ") + kOutputNameTakenMessage + " [警告] 2"
                                         : std::string("message ") + kOpenFailure + " [エラー] 1");
            const std::string line = input + "を変換できませんでした\r\n";
            expectedEvents.push_back("log " + line);
            expectedLog += line;
        }
        expectedEvents.push_back("pos " + std::to_string(i + 1));
    }
    expectedEvents.push_back("status 完了");
    EXPECT_EQ(observer.events, expectedEvents);
    EXPECT_EQ(result.m_outputs, expectedOutputs);
    EXPECT_EQ(result.m_log, expectedLog);
    std::vector<std::string> encodedInputs;
    for (const std::string& encode : encoder.encodes)
        encodedInputs.push_back(encode.substr(0, encode.find(" => ")));
    EXPECT_EQ(encodedInputs, collision.encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputCollisionTest,
    ::testing::Combine(
        ::testing::Values(
            CollisionCase {"SameInputTwice",
                           {{"/a/", "x.wav"}, {"/a/", "x.wav"}},
                           {},
                           {"/a/x.wav", "/a/x.wav"},
                           {"out", "out"}},
            CollisionCase {"TwoInputsOneName",
                           {{"/a/", "x.wav"}, {"/b/", "x.wav"}, {"/a/", "y.wav"}},
                           {},
                           {"/a/x.wav", "/a/y.wav"},
                           {"out", "taken", "out"}},
            CollisionCase {"EarlierRowFailed",
                           {{"/a/", "x.wav"}, {"/b/", "x.wav"}, {"/c/", "x.wav"}},
                           {"/a/x.wav"},
                           {"/a/x.wav", "/b/x.wav"},
                           {"failed", "out", "taken"}},
            CollisionCase {"FirstWriterListedAgainAfterARefusal",
                           {{"/a/", "x.wav"}, {"/b/", "x.wav"}, {"/a/", "x.wav"}},
                           {},
                           {"/a/x.wav", "/a/x.wav"},
                           {"out", "taken", "out"}}),
        ::testing::Values(1u, 3u)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).label) + "_jobs" + std::to_string(std::get<1>(info.param));
    });

TEST(BatchTest, NoRowsReportsNothing)
{
    RecordingObserver observer;
    FakeEncoder encoder;
    BatchOptions options;
    options.m_bEnablePath = true;

    EXPECT_EQ(RunBatch({}, options, observer, encoder.Function()).outcome, BatchOutcome::NoRows);
    EXPECT_TRUE(observer.events.empty());
}

class InvalidFolderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidFolderTest, ShowsTheFolderMessageAndConvertsNothing)
{
    const TempDir dir;
    WriteFile(dir / "file", {});
    BatchOptions options;
    options.m_bEnablePath = true;
    options.m_strPath = Expand(GetParam(), "", dir.path().string());
    RecordingObserver observer;
    FakeEncoder encoder;

    const BatchResult result
        = RunBatch({MakeRow("/rec/", "a.wav"), MakeRow("/rec/", "b.wav")}, options, observer, encoder.Function());

    EXPECT_EQ(result.outcome, BatchOutcome::InvalidFolder);
    EXPECT_TRUE(result.m_outputs.empty());
    EXPECT_TRUE(encoder.encodes.empty());
    EXPECT_EQ(observer.events,
              (std::vector<std::string> {"range 2", "pos 0", "status ",
                                         std::string("message ") + kInvalidOutputFolderMessage + " [] 0"}));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidFolderTest, ::testing::Values("", "{tmp}/missing", "{tmp}/file"));

// The same reports, in the same order, however many rows run at once.
class BatchJobsTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(BatchJobsTest, OneFailingRowAmongThree)
{
    BatchOptions options;
    options.jobs = GetParam();
    options.quality = 0.25f;
    RecordingObserver observer;
    FakeEncoder encoder;
    encoder.failing = {"/rec/b.wav"};

    const BatchResult result
        = RunBatch({MakeRow("/rec/", "a.wav"), MakeRow("/rec/", "b.wav"), MakeRow("/rec/", "c.wav")}, options,
                   observer, encoder.Function());

    EXPECT_EQ(result.outcome, BatchOutcome::Converted);
    EXPECT_EQ(result.m_outputs, (std::vector<std::string> {"/rec/a.ogg", "/rec/c.ogg"}));
    EXPECT_EQ(result.m_log, "/rec/b.wavを変換できませんでした\r\n");
    EXPECT_EQ(observer.events,
              (std::vector<std::string> {"range 3",
                                         "pos 0",
                                         "status ",
                                         "status a.wav -> a.ogg",
                                         "output /rec/a.ogg",
                                         "pos 1",
                                         "status b.wav -> b.ogg",
                                         std::string("message ") + kOpenFailure + " [エラー] 1",
                                         "log /rec/b.wavを変換できませんでした\r\n",
                                         "pos 2",
                                         "status c.wav -> c.ogg",
                                         "output /rec/c.ogg",
                                         "pos 3",
                                         "status 完了"}));
    EXPECT_EQ(encoder.qualities, std::set<float> {0.25f});
}

TEST_P(BatchJobsTest, EveryRowFailing)
{
    BatchOptions options;
    options.jobs = GetParam();
    RecordingObserver observer;
    FakeEncoder encoder;
    encoder.failing = {"/rec/a.wav", "/rec/b.wav"};

    const BatchResult result
        = RunBatch({MakeRow("/rec/", "a.wav"), MakeRow("/rec/", "b.wav")}, options, observer, encoder.Function());

    EXPECT_EQ(result.outcome, BatchOutcome::Converted);
    EXPECT_TRUE(result.m_outputs.empty());
    EXPECT_EQ(result.m_log, "/rec/a.wavを変換できませんでした\r\n/rec/b.wavを変換できませんでした\r\n");
}

INSTANTIATE_TEST_SUITE_P(Jobs, BatchJobsTest, ::testing::Values(1u, 2u, 3u, 8u));

// Holds one row's encode until `release` holds for the counts of rows
// started and finished, or until `limit` has passed, and records every
// start and finish.
class GatedEncoder : public FakeEncoder {
public:
    GatedEncoder(std::string heldInput, std::function<bool(int started, int finished)> release,
                  std::chrono::milliseconds limit)
        : m_heldInput(std::move(heldInput))
        , m_release(std::move(release))
        , m_limit(limit)
    {
    }

    bool Encode(const std::string& inputPath, const std::string& outputPath, float quality,
                MessageBoxService& messages, std::stop_token stop) override
    {
        std::unique_lock lock(m_gate);
        order.push_back("start " + inputPath);
        ++m_started;
        peak = std::max(peak, m_started - m_finished);
        m_changed.notify_all();
        if (inputPath == m_heldInput)
            m_changed.wait_for(lock, m_limit, [&] { return m_release(m_started, m_finished); });
        lock.unlock();
        const bool converted = FakeEncoder::Encode(inputPath, outputPath, quality, messages, stop);
        lock.lock();
        order.push_back("finish " + inputPath);
        ++m_finished;
        m_changed.notify_all();
        return converted;
    }

    std::vector<std::string> order;
    int peak = 0;

private:
    std::string m_heldInput;
    std::function<bool(int, int)> m_release;
    std::chrono::milliseconds m_limit;
    int m_started = 0;
    int m_finished = 0;
    std::mutex m_gate;
    std::condition_variable m_changed;
};

TEST(BatchParallelTest, ReportsInRowOrderWhileRowsFinishOutOfOrder)
{
    std::vector<FileRow> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(MakeRow("/rec/", std::to_string(i) + ".wav"));
    BatchOptions options;
    options.jobs = 2;
    GatedEncoder encoder("/rec/0.wav", [](int, int finished) { return finished > 0; }, std::chrono::seconds(30));
    encoder.failing = {"/rec/0.wav", "/rec/4.wav"};
    RecordingObserver observer;

    const BatchResult result = RunBatch(rows, options, observer, encoder.Function());

    EXPECT_LT(std::find(encoder.order.begin(), encoder.order.end(), "finish /rec/1.wav"),
              std::find(encoder.order.begin(), encoder.order.end(), "finish /rec/0.wav"));
    EXPECT_EQ(encoder.peak, 2);
    EXPECT_EQ(result.m_outputs, (std::vector<std::string> {"/rec/1.ogg", "/rec/2.ogg", "/rec/3.ogg", "/rec/5.ogg"}));
    EXPECT_EQ(result.m_log, "/rec/0.wavを変換できませんでした\r\n/rec/4.wavを変換できませんでした\r\n");

    FakeEncoder oneAtATime;
    oneAtATime.failing = encoder.failing;
    RecordingObserver oneAtATimeObserver;
    options.jobs = 1;
    RunBatch(rows, options, oneAtATimeObserver, oneAtATime.Function());
    EXPECT_EQ(observer.events, oneAtATimeObserver.events);
}

// The threads this process runs now.
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    }
    return -1;
}

// A batch starts a worker only for work that no running worker is free to
// take: one short file gets one worker however many jobs are allowed, and
// rows that can run at once each get one, up to the jobs.
TEST(BatchParallelTest, StartsNoMoreWorkersThanItCanUse)
{
    struct WorkersCase {
        int rows;
        unsigned jobs;
        int workers;
    };
    for (const WorkersCase& c : {WorkersCase {1, 8, 1}, WorkersCase {3, 8, 3}, WorkersCase {6, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows on " + std::to_string(c.jobs) + " jobs");
        std::vector<FileRow> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back(MakeRow("/rec/", std::to_string(i) + ".wav"));
        BatchOptions options;
        options.jobs = c.jobs;
        // The first row waits for as many rows as can run beside it, and
        // counts the threads meanwhile.
        const int together = std::min(c.rows, static_cast<int>(c.jobs));
        const int before = ThreadCount();
        int most = 0;
        GatedEncoder encoder(
            "/rec/0.wav",
            [&](int started, int) {
                most = std::max(most, ThreadCount() - before);
                return started >= together;
            },
            std::chrono::seconds(30));
        RecordingObserver observer;

        RunBatch(rows, options, observer, encoder.Function());

        EXPECT_EQ(most, c.workers);
    }
}

TEST(BatchParallelTest, RowsSharingAnOutputRunOneAfterAnother)
{
    const TempDir dir;
    BatchOptions options;
    options.jobs = 3;
    options.m_bEnablePath = true;
    options.m_strPath = dir.path().string();
    // Row 0 waits a while for row 2, the same input listed again, to start
    // beside it; it must not.
    GatedEncoder encoder("/rec/0.wav", [](int started, int) { return started == 3; }, std::chrono::milliseconds(300));
    RecordingObserver observer;

    RunBatch({MakeRow("/rec/", "0.wav"), MakeRow("/rec/", "1.wav"), MakeRow("/rec/", "0.wav")}, options, observer,
             encoder.Function());

    const auto startFirst = std::find(encoder.order.begin(), encoder.order.end(), "start /rec/0.wav");
    const auto startSecond = std::find(std::next(startFirst), encoder.order.end(), "start /rec/0.wav");
    const auto finishFirst = std::find(encoder.order.begin(), encoder.order.end(), "finish /rec/0.wav");
    ASSERT_NE(startSecond, encoder.order.end());
    EXPECT_LT(finishFirst, startSecond);
}

// Row 0 converts at once; every later row runs until it is asked to stop.
class EndlessEncoder : public FakeEncoder {
public:
    bool Encode(const std::string& inputPath, const std::string& outputPath, float quality,
                MessageBoxService& messages, std::stop_token stop) override
    {
        if (inputPath == "/rec/0.wav")
            return FakeEncoder::Encode(inputPath, outputPath, quality, messages, stop);
        ++entered;
        std::mutex waitMutex;
        std::condition_variable_any stopped;
        std::unique_lock lock(waitMutex);
        stopped.wait(lock, stop, [] { return false; });
        ++abandoned;
        return false;
    }

    std::atomic<int> entered = 0;
    std::atomic<int> abandoned = 0;
};

struct StopCase {
    const char* label;
    bool firstRowFails;
    std::vector<std::string> lastEvents;
};

class BatchStopTest : public ::testing::TestWithParam<StopCase> {};

// A stop asked while row 0 is reported ends the batch there: the rows in
// flight are abandoned, nothing more is reported but the stop itself.
TEST_P(BatchStopTest, EndsAtTheNextRowBoundary)
{
    const StopCase& c = GetParam();
    std::stop_source stop;
    RecordingObserver observer;
    observer.onOutput = [&](const std::string&) { stop.request_stop(); };
    observer.onMessage = [&] { stop.request_stop(); };
    EndlessEncoder encoder;
    if (c.firstRowFails)
        encoder.failing = {"/rec/0.wav"};
    BatchOptions options;
    options.jobs = 3;

    const BatchResult result = RunBatch({MakeRow("/rec/", "0.wav"), MakeRow("/rec/", "1.wav"), MakeRow("/rec/", "2.wav")},
                                        options, observer, encoder.Function(), stop.get_token());

    EXPECT_EQ(result.outcome, BatchOutcome::Stopped);
    // Whichever later rows had started gave up; the others never started.
    EXPECT_EQ(encoder.abandoned, encoder.entered);
    std::vector<std::string> expected {"range 3", "pos 0", "status ", "status 0.wav -> 0.ogg"};
    expected.insert(expected.end(), c.lastEvents.begin(), c.lastEvents.end());
    EXPECT_EQ(observer.events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, BatchStopTest,
    ::testing::Values(StopCase {"after_an_output",
                                false,
                                {"output /rec/0.ogg", "pos 1", "status 1.wav -> 1.ogg", "status 中止しました"}},
                      // Asked while the box is open, the stop counts once it is closed: the
                      // failed row is not logged and the progress does not move.
                      StopCase {"while_a_message_is_open",
                                true,
                                {std::string("message ") + kOpenFailure + " [エラー] 1", "status 中止しました"}}),
    [](const auto& info) { return info.param.label; });

TEST(BatchEndToEndTest, StopRemovesTheOutputsInFlightAndKeepsTheCompleteOnes)
{
    const TempDir dir;
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    WriteFile(dir / "in/short.wav", CommonWav({}, Interleave({Tone(4410, 440, 44100, 8000), Tone(4410, 660, 44100, 8000)})));
    WriteFile(dir / "in/long.wav",
              CommonWav({}, Interleave({Tone(44100 * 30, 440, 44100, 8000), Tone(44100 * 30, 660, 44100, 8000)})));
    const std::string in = (dir / "in").string() + "/";
    BatchOptions options;
    options.m_bEnablePath = true;
    options.m_strPath = (dir / "out").string();
    options.jobs = 2;
    std::stop_source stop;
    bool longWasInFlight = false;
    RecordingObserver observer;
    observer.onOutput = [&](const std::string&) {
        // The long row's temporary file shows that its encode runs.
        for (int i = 0; i < 1000 && !longWasInFlight; ++i) {
            longWasInFlight = EntryNames(dir / "out").size() == 2;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop.request_stop();
    };

    const BatchResult result
        = RunBatch({MakeRow(in, "short.wav"), MakeRow(in, "long.wav")}, options, observer, stop.get_token());

    EXPECT_TRUE(longWasInFlight);
    EXPECT_EQ(result.outcome, BatchOutcome::Stopped);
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
    WriteFile(dir / "in/b.wav", CommonWav(eightBit, tone));
    WriteFile(dir / "in/c.wav", CommonWav({}, std::vector<int16_t>(tone.rbegin(), tone.rend())));
    const std::string in = (dir / "in").string() + "/";
    const std::string out = (dir / "out").string() + "/";
    const std::vector<FileRow> rows {MakeRow(in, "a.wav"), MakeRow(in, "b.wav"), MakeRow(in, "c.wav")};
    BatchOptions options;
    options.m_bEnablePath = true;
    options.m_strPath = out;

    std::vector<std::vector<std::string>> events;
    std::vector<std::vector<std::vector<float>>> decoded;
    for (const unsigned jobs : {1u, 2u}) {
        options.jobs = jobs;
        RecordingObserver observer;

        const BatchResult result = RunBatch(rows, options, observer);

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
    EXPECT_NE(decoded[0][0], decoded[0][1]);
    EXPECT_EQ(std::count(events[1].begin(), events[1].end(), "message 16bitのデータしか対応していません [警告] 2"), 1);
}

// Every begin and end of a unit of the watched rows, in the order they
// happened: "begin long own", "end long help", ...
class UnitLog {
public:
    void Add(const std::string& event)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_events.push_back(event);
        }
        m_changed.notify_all();
        if (onEvent)
            onEvent(event);
    }

    // Waits until the event has happened `count` times; false when it has
    // not within a minute.
    bool WaitFor(const std::string& event, long count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::minutes(1),
                                  [&] { return std::count(m_events.begin(), m_events.end(), event) >= count; });
    }

    std::vector<std::string> Events()
    {
        const std::lock_guard lock(m_mutex);
        return m_events;
    }

    // Called on the unit's thread, after the event is logged.
    std::function<void(const std::string&)> onEvent;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
};

// The real work of a row, named by its input's stem, in segments of three
// seconds, with its units logged. Its writing waits until `helpsFirst` of its
// helping units have begun, so that those are certain to come before the
// writing gets to their segments.
class WatchedWork final : public RowWork {
public:
    WatchedWork(const std::string& inputPath, const std::string& outputPath, float quality, UnitLog& log,
                long helpsFirst, std::map<std::string, int>& takeOvers)
        : m_name(fs::path(inputPath).stem().string())
        , m_work(inputPath, outputPath, quality,
                 [](const WaveLayout& layout, int64_t, long) { return ShortSegments(layout.header.nSamplesPerSec); })
        , m_log(log)
        , m_helpsFirst(helpsFirst)
        , m_takeOvers(takeOvers)
    {
        m_work.WhenRoomFreed([this] { RoomFreed(); });
    }

    bool OwnUnitReady() override { return m_work.OwnUnitReady(); }

    std::optional<bool> RunOwnUnit(MessageBoxService& messages, std::stop_token stop) override
    {
        if (m_opened) {
            EXPECT_TRUE(m_log.WaitFor("begin " + m_name + " help", m_helpsFirst));
        }
        m_opened = true;
        m_log.Add("begin " + m_name + " own");
        const std::optional<bool> converted = m_work.RunOwnUnit(messages, stop);
        if (converted)
            m_takeOvers[m_name] = m_work.TakeOvers();
        m_log.Add("end " + m_name + " own");
        return converted;
    }

    Unit TakeHelpingUnit(std::size_t room) override
    {
        Unit unit = m_work.TakeHelpingUnit(room);
        if (!unit)
            return unit;
        return [this, unit = std::move(unit)](std::stop_token stop) {
            m_log.Add("begin " + m_name + " help");
            unit(stop);
            m_log.Add("end " + m_name + " help");
        };
    }

    bool HasHelpingUnit(std::size_t room) override { return m_work.HasHelpingUnit(room); }
    std::size_t SegmentsHeld() override { return m_work.SegmentsHeld(); }

private:
    std::string m_name;
    SegmentedFileEncode m_work;
    UnitLog& m_log;
    long m_helpsFirst;
    std::map<std::string, int>& m_takeOvers;
    bool m_opened = false;
};

// A long row among short ones, the long one first, on two workers.
class SplitBatchTest : public ::testing::Test {
protected:
    SplitBatchTest()
    {
        fs::create_directories(dir / "in");
        fs::create_directories(dir / "out");
        const auto speech = [](double seconds, double pitch) {
            const auto frames = static_cast<std::size_t>(seconds * 44100);
            return CommonWav({}, Interleave({SpeechLike(frames, 44100, pitch), SpeechLike(frames, 44100, pitch * 1.5)}));
        };
        // Four segments.
        WriteFile(dir / "in/long.wav", speech(12.5, 110));
        WriteFile(dir / "in/short.wav", speech(1, 220));
        WavFormat eightBit;
        eightBit.bitsPerSample = 8;
        WriteFile(dir / "in/bad.wav", CommonWav(eightBit, {1, 2, 3, 4}));
        options.m_bEnablePath = true;
        options.m_strPath = (dir / "out").string();
        options.jobs = 2;
    }

    // The long row's writing waits for two helping units: one that places
    // blocks, then one that encodes a segment.
    RowWorkFactory Watched()
    {
        return [this](const std::string& inputPath, const std::string& outputPath, float quality, EncodeProgress&) {
            const long helpsFirst = fs::path(inputPath).stem() == "long" ? 2 : 0;
            return std::make_unique<WatchedWork>(inputPath, outputPath, quality, log, helpsFirst, takeOvers);
        };
    }

    std::vector<FileRow> Rows(std::initializer_list<const char*> names) const
    {
        std::vector<FileRow> rows;
        for (const char* name : names)
            rows.push_back(MakeRow((dir / "in").string() + "/", name));
        return rows;
    }

    const TempDir dir;
    BatchOptions options;
    UnitLog log;
    std::map<std::string, int> takeOvers;
};

// The worker left idle by the short rows helps the long one, whose segments
// are then encoded beside its writing; the files are those of one core, and
// the reports are those of one job.
TEST_F(SplitBatchTest, IdleWorkerHelpsTheLongRowAndNothingElseChanges)
{
    const std::vector<FileRow> rows = Rows({"long.wav", "bad.wav", "short.wav"});
    const FixedStreamSerialNumber serial(0x5E65);
    RecordingObserver observer;

    const BatchResult result = RunBatch(rows, options, observer, Watched());

    EXPECT_EQ(result.m_outputs, (std::vector<std::string> {options.m_strPath + "/long.ogg", options.m_strPath + "/short.ogg"}));
    EXPECT_GE(takeOvers["long"], 1);
    // The short rows ran beside the long row; then their worker helped the
    // long row while its writing went on.
    const std::vector<std::string> events = log.Events();
    const auto shortEnded = std::find(events.begin(), events.end(), "end short own");
    ASSERT_NE(shortEnded, events.end());
    EXPECT_LT(std::find(events.begin(), events.end(), "begin long own"), shortEnded);
    EXPECT_LT(shortEnded, std::find(events.begin(), events.end(), "begin long help"));
    int writing = 0;
    int helping = 0;
    bool together = false;
    for (auto event = events.begin(); event != events.end(); ++event) {
        writing += *event == "begin long own" ? 1 : *event == "end long own" ? -1 : 0;
        helping += *event == "begin long help" ? 1 : *event == "end long help" ? -1 : 0;
        together = together || (event > shortEnded && writing == 1 && helping == 1);
    }
    EXPECT_TRUE(together);

    TempDir oneCore;
    MessageRecorder messages;
    for (const char* name : {"long", "short"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(EncodeFile(dir / "in" / (std::string(name) + ".wav"), oneCore / (std::string(name) + ".ogg"),
                               options.quality, messages));
        EXPECT_TRUE(ReadFile(dir / "out" / (std::string(name) + ".ogg")) == ReadFile(oneCore / (std::string(name) + ".ogg")));
    }
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"long.ogg", "short.ogg"}));

    RecordingObserver oneJob;
    options.jobs = 1;
    RunBatch(rows, options, oneJob);
    EXPECT_EQ(observer.events, oneJob.events);
    EXPECT_EQ(std::count(oneJob.events.begin(), oneJob.events.end(), "message 16bitのデータしか対応していません [警告] 2"), 1);
}

// A stop while a helping unit encodes a segment abandons every unit in
// flight: no temporary file stays, and the old output is kept.
TEST_F(SplitBatchTest, StopInTheMiddleOfASegmentLeavesNoTemporaryFile)
{
    const Bytes oldOutput(777, 'o');
    WriteFile(dir / "out/long.ogg", oldOutput);
    std::stop_source stop;
    long helps = 0;
    log.onEvent = [&](const std::string& event) {
        if (event == "begin long help" && ++helps == 2)
            stop.request_stop();
    };
    RecordingObserver observer;

    const BatchResult result = RunBatch(Rows({"long.wav"}), options, observer, Watched(), stop.get_token());

    EXPECT_EQ(result.outcome, BatchOutcome::Stopped);
    EXPECT_EQ(EntryNames(dir / "out"), std::vector<std::string> {"long.ogg"});
    EXPECT_EQ(ReadFile(dir / "out/long.ogg"), oldOutput);
}

// A unit that throws (out of memory), the row's own after its output was
// begun or a helping one in the middle of a segment, fails its row alone,
// with a message: no temporary file stays and the old output is kept.
class SplitBatchThrowTest : public SplitBatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SplitBatchThrowTest, UnitThatThrowsFailsItsRowAlone)
{
    const Bytes oldOutput(777, 'o');
    WriteFile(dir / "out/long.ogg", oldOutput);
    long seen = 0;
    log.onEvent = [&](const std::string& event) {
        if (event == GetParam() && ++seen == 2)
            throw std::bad_alloc();
    };
    RecordingObserver observer;

    const BatchResult result = RunBatch(Rows({"long.wav", "short.wav"}), options, observer, Watched());

    EXPECT_EQ(result.outcome, BatchOutcome::Converted);
    EXPECT_EQ(result.m_outputs, std::vector<std::string> {options.m_strPath + "/short.ogg"});
    EXPECT_EQ(result.m_log, (dir / "in/long.wav").string() + std::string(kFailedRowPhrase) + std::string(kLogLineEnd));
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "message メモリが足りません [エラー] 1"), 1);
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"long.ogg", "short.ogg"}));
    EXPECT_EQ(ReadFile(dir / "out/long.ogg"), oldOutput);
}

INSTANTIATE_TEST_SUITE_P(Units, SplitBatchThrowTest, ::testing::Values("begin long own", "begin long help"),
                         [](const auto& info) { return std::string(info.param).substr(11); });

} // namespace

} // namespace tarnwick
