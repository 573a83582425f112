#include "engine/batch/batch.h"
#include "tests/engine/batch/batch_fakes.h"

#include <atomic>
#include <chrono>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

// Row 0 converts at once; every later row runs until it is asked to stop.
class EndlessEncoder : public FakeEncoder {
public:
    bool Encode(const std::string& inputPath, const std::string& outputPath, float quality, MessageBoxService& messages,
                std::stop_token stop) override
    {
        if (inputPath == "/rec/0.wav")
            return FakeEncoder::Encode(inputPath, outputPath, quality, messages, stop);
        ++entered;
        // Polled: a wait on the stop itself can hang for good with MinGW's
        // GCC 12.
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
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

    const BatchResult result =
        RunBatch({MakeRow("/rec/", "0.wav"), MakeRow("/rec/", "1.wav"), MakeRow("/rec/", "2.wav")}, options, observer,
                 encoder.Function(), stop.get_token());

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
    [](const auto& test) { return test.param.label; });

} // namespace

} // namespace tarnwick
