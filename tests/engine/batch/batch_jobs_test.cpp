#include "engine/batch/batch.h"
#include "tests/engine/batch/batch_fakes.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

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

    const BatchResult result =
        RunBatch({MakeRow("/rec/", "a.wav"), MakeRow("/rec/", "b.wav"), MakeRow("/rec/", "c.wav")}, options, observer,
                 encoder.Function());

    EXPECT_EQ(result.outcome, BatchOutcome::Converted);
    EXPECT_EQ(result.m_outputs, (std::vector<std::string> {"/rec/a.ogg", "/rec/c.ogg"}));
    EXPECT_EQ(result.m_log, "/rec/b.wavを変換できませんでした\r\n");
    EXPECT_EQ(
        observer.events,
        (std::vector<std::string> {"range 3", "pos 0", "status ", "status a.wav -> a.ogg", "output /rec/a.ogg", "pos 1",
                                   "status b.wav -> b.ogg", std::string("message ") + kOpenFailure + " [エラー] 1",
                                   "log /rec/b.wavを変換できませんでした\r\n", "pos 2", "status c.wav -> c.ogg",
                                   "output /rec/c.ogg", "pos 3", "status 完了"}));
    EXPECT_EQ(encoder.qualities, std::set<float> {0.25f});
}

TEST_P(BatchJobsTest, EveryRowFailing)
{
    BatchOptions options;
    options.jobs = GetParam();
    RecordingObserver observer;
    FakeEncoder encoder;
    encoder.failing = {"/rec/a.wav", "/rec/b.wav"};

    const BatchResult result =
        RunBatch({MakeRow("/rec/", "a.wav"), MakeRow("/rec/", "b.wav")}, options, observer, encoder.Function());

    EXPECT_EQ(result.outcome, BatchOutcome::Converted);
    EXPECT_TRUE(result.m_outputs.empty());
    EXPECT_EQ(result.m_log, "/rec/a.wavを変換できませんでした\r\n/rec/b.wavを変換できませんでした\r\n");
}

INSTANTIATE_TEST_SUITE_P(Jobs, BatchJobsTest, ::testing::Values(1u, 2u, 3u, 8u));

// Holds one row's encode until `release` holds for the counts of rows
// started and finished, or until `limit` has passed, and records every
// start and finish. The other rows start only once the held one has, so
// that however the threads are scheduled (a loaded machine, a sanitizer),
// none is over before the held one begins.
class GatedEncoder : public FakeEncoder {
public:
    GatedEncoder(std::string heldInput, std::function<bool(int started, int finished)> release,
                 std::chrono::milliseconds limit)
        : m_heldInput(std::move(heldInput))
        , m_release(std::move(release))
        , m_limit(limit)
    {
    }

    bool Encode(const std::string& inputPath, const std::string& outputPath, float quality, MessageBoxService& messages,
                std::stop_token stop) override
    {
        std::unique_lock lock(m_gate);
        if (inputPath == m_heldInput)
            m_heldStarted = true;
        else
            m_changed.wait_for(lock, m_limit, [&] { return m_heldStarted; });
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
    bool m_heldStarted = false;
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
    GatedEncoder encoder(
        "/rec/0.wav", [](int, int finished) { return finished > 0; }, std::chrono::seconds(30));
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
    options.outputFolder = dir.path().string();
    // Row 0 waits a while for row 2, the same input listed again, to start
    // beside it; it must not.
    GatedEncoder encoder(
        "/rec/0.wav", [](int started, int) { return started == 3; }, std::chrono::milliseconds(300));
    RecordingObserver observer;

    RunBatch({MakeRow("/rec/", "0.wav"), MakeRow("/rec/", "1.wav"), MakeRow("/rec/", "0.wav")}, options, observer,
             encoder.Function());

    const auto startFirst = std::find(encoder.order.begin(), encoder.order.end(), "start /rec/0.wav");
    const auto startSecond = std::find(std::next(startFirst), encoder.order.end(), "start /rec/0.wav");
    const auto finishFirst = std::find(encoder.order.begin(), encoder.order.end(), "finish /rec/0.wav");
    ASSERT_NE(startSecond, encoder.order.end());
    EXPECT_LT(finishFirst, startSecond);
}

} // namespace

} // namespace tarnwick
