#include "engine/batch/batch.h"
#include "engine/scheduler/message_recorder.h"
#include "engine/segments/segmented_file_encode.h"
#include "engine/vorbis/encoder.h"
#include "engine/vorbis/stream_serial.h"
#include "tests/engine/batch/batch_fakes.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/short_segments.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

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

    std::size_t HelpingUnits(std::size_t room) override { return m_work.HelpingUnits(room); }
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
            return CommonWav({},
                             Interleave({SpeechLike(frames, 44100, pitch), SpeechLike(frames, 44100, pitch * 1.5)}));
        };
        // Four segments.
        WriteFile(dir / "in/long.wav", speech(12.5, 110));
        WriteFile(dir / "in/short.wav", speech(1, 220));
        WavFormat eightBit;
        eightBit.bitsPerSample = 8;
        WriteFile(dir / "in/bad.wav", CommonWav(eightBit, {1, 2, 3, 4}));
        options.m_bEnablePath = true;
        options.outputFolder = (dir / "out").string();
        options.jobs = 2;
    }

    // The long row's writing waits for two helping units: one that places
    // blocks, then one that encodes a segment.
    RowWorkFactory Watched()
    {
        return [this](const std::string& inputPath, const std::string& outputPath, const RowEncoding& encoding,
                      EncodeProgress&) {
            const long helpsFirst = fs::path(inputPath).stem() == "long" ? 2 : 0;
            return std::make_unique<WatchedWork>(inputPath, outputPath, encoding.quality, log, helpsFirst, takeOvers);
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

    EXPECT_EQ(result.m_outputs,
              (std::vector<std::string> {OutputIn(options.outputFolder, "long.ogg"),
                                         OutputIn(options.outputFolder, "short.ogg")}));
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
        EXPECT_TRUE(ReadFile(dir / "out" / (std::string(name) + ".ogg"))
                    == ReadFile(oneCore / (std::string(name) + ".ogg")));
    }
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"long.ogg", "short.ogg"}));

    RecordingObserver oneJob;
    options.jobs = 1;
    RunBatch(rows, options, oneJob, SegmentedFileWork(options.jobs));
    EXPECT_EQ(observer.events, oneJob.events);
    EXPECT_EQ(
        std::count(oneJob.events.begin(), oneJob.events.end(), "message 16bitのデータしか対応していません [警告] 2"),
        1);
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
    EXPECT_EQ(result.m_outputs, std::vector<std::string> {OutputIn(options.outputFolder, "short.ogg")});
    EXPECT_EQ(result.m_log, (dir / "in/long.wav").string() + std::string(kFailedRowPhrase) + std::string(kLogLineEnd));
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "message メモリが足りません [エラー] 1"), 1);
    EXPECT_EQ(EntryNames(dir / "out"), (std::vector<std::string> {"long.ogg", "short.ogg"}));
    EXPECT_EQ(ReadFile(dir / "out/long.ogg"), oldOutput);
}

INSTANTIATE_TEST_SUITE_P(Units, SplitBatchThrowTest, ::testing::Values("begin long own", "begin long help"),
                         [](const auto& test) { return std::string(test.param).substr(11); });

} // namespace

} // namespace tarnwick
