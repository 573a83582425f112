#include "engine/scheduler/row_scheduler.h"
#include "engine/segments/segmented_file_encode.h"
#include "engine/vorbis/encoder.h"
#include "engine/vorbis/stream_serial.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/recorded_message_printer.h"
#include "tests/support/segment_signals.h"
#include "tests/support/segmented_encode_run.h"
#include "tests/support/short_segments.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

constexpr float kQuality = 0.4f;
constexpr int kSerialNumber = 0x5E65;

// The message box about a file, as the one-core encode shows it.
RecordedMessage About(const char* text, const std::string& path, int systemError)
{
    return {text, "エラー", MessageIcon::Error, FailedFile {path, systemError}};
}

struct IdentityCase {
    std::string name;
    Signal signal;
    uint16_t channels;
    uint32_t rate;
    float quality;
    // The input is this many segments long, give or take extraFrames.
    int64_t segments;
    int64_t extraFrames;
    std::size_t expectedSegments;
    // At least this many segment encoders must take over, so that the
    // splicing is what the case shows.
    int leastTakeOvers;
};

std::ostream& operator<<(std::ostream& out, const IdentityCase& c)
{
    return out << c.name;
}

class SegmentedIdentity : public testing::TestWithParam<IdentityCase> {};

// Whatever the signal, layout, quality and length, the segments joined make
// the very file the encode from the start makes.
TEST_P(SegmentedIdentity, WritesTheOneCoreFile)
{
    const IdentityCase& c = GetParam();
    const SegmentParameters parameters = ShortSegments(c.rate);
    TempDir dir;
    WriteFile(dir / "in.wav",
              MakeWav(c.signal, c.channels, c.rate, c.segments * parameters.segmentFrames + c.extraFrames));
    const FixedStreamSerialNumber serial(kSerialNumber);
    MessageRecorder messages;
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "one.ogg", c.quality, messages));

    const SegmentedOutcome outcome =
        EncodeSegmented(dir / "in.wav", dir / "segmented.ogg", c.quality, parameters, messages);
    ASSERT_TRUE(outcome.converted);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(outcome.segments, c.expectedSegments);
    EXPECT_GE(outcome.takeOvers, c.leastTakeOvers);
    EXPECT_TRUE(ReadFile(dir / "segmented.ogg") == ReadFile(dir / "one.ogg"));
    EXPECT_EQ(dir.EntryNames(), (std::vector<std::string> {"in.wav", "one.ogg", "segmented.ogg"}));
}

std::vector<IdentityCase> IdentityCases()
{
    std::vector<IdentityCase> cases {

        IdentityCase {"NoiseStereo44kLowest", Signal::Noise, 2, 44100, -0.1f, 3, 0, 3, 2},
        IdentityCase {"NoiseMono8kHighest", Signal::Noise, 1, 8000, 1.0f, 3, 1, 3, 1},
        // Digital silence hides what the encoders heard before: no take-over.
        IdentityCase {"SilenceStereo48kHighest", Signal::Silence, 2, 48000, 1.0f, 3, 0, 3, 0},
        // The encoder before goes on until the quiet part agrees.
        IdentityCase {"QuietAfterLoudStereo44k", Signal::QuietAfterLoud, 2, 44100, kQuality, 3, 0, 3, 1},
        IdentityCase {"QuietAfterLoudAndSilenceStereo44kHighest", Signal::QuietAfterLoudAndSilence, 2, 44100, 1.0f, 2,
                      0, 2, 0},
        IdentityCase {"ClicksMono44kLowestEightSegments", Signal::Clicks, 1, 44100, -0.1f, 8, 0, 8, 7},
        IdentityCase {"ClicksStereo96kLowest", Signal::Clicks, 2, 96000, -0.1f, 3, 1, 3, 2},
        IdentityCase {"SpeechMono48kHighest", Signal::Speech, 1, 48000, 1.0f, 4, -1, 3, 2},
        IdentityCase {"SpeechStereo44kOneFrameShortOfTwoSegments", Signal::Speech, 2, 44100, kQuality, 2, -1, 1, 0},
        IdentityCase {"Speech6Channels48kLowest", Signal::Speech, 6, 48000, -0.1f, 2, 0, 2, 1},
        IdentityCase {"Noise6Channels96kHighest", Signal::Noise, 6, 96000, 1.0f, 2, 0, 2, 1},
        // Where the start search fails at a cut, an earlier cut takes over.
        IdentityCase {"SineGlidingUpStereo44k", Signal::SineGlidingUp, 2, 44100, kQuality, 8, 0, 8, 7},
        IdentityCase {"SineGlidingDownStereo44k", Signal::SineGlidingDown, 2, 44100, kQuality, 8, 0, 8, 7},
        IdentityCase {"SlowSineGlideStereo44k", Signal::SlowSineGlide, 2, 44100, kQuality, 8, 0, 8, 7},
        IdentityCase {"FastSineGlidesStereo44k", Signal::FastSineGlides, 2, 44100, kQuality, 8, 0, 8, 7},
        IdentityCase {"SquareGlidingUpStereo44k", Signal::SquareGlidingUp, 2, 44100, kQuality, 8, 0, 8, 5},
        IdentityCase {"GlidingChordStereo44kHighest", Signal::GlidingChord, 2, 44100, 1.0f, 8, 0, 8, 7},
        // Silences the marks skip: the cuts still find their starts.
        IdentityCase {"BurstsInSilenceStereo44k", Signal::BurstsInSilence, 2, 44100, kQuality, 8, 0, 8, 7},
    };
    // Near silence after a loud passage, where two encoders make the same
    // packets for seconds while their hidden state still differs: every
    // floor at 2, 3 and 4 segments, and each of those at every quality.
    const std::pair<const char*, Signal> floors[] {
        {"BurstThenOneLsbDither", Signal::BurstThenOneLsbDither},
        {"BurstThenTwoLsbDither", Signal::BurstThenTwoLsbDither},
        {"BurstThenFourLsbDither", Signal::BurstThenFourLsbDither},
        {"BurstThenPinkFloor", Signal::BurstThenPinkFloor},
        {"FadeIntoDither", Signal::FadeIntoDither},
    };
    const std::pair<const char*, float> qualities[] {{"Lowest", -0.1f}, {"Middle", kQuality}, {"Highest", 1.0f}};
    for (std::size_t f = 0; f < std::size(floors); ++f) {
        for (int64_t segments = 2; segments <= 4; ++segments) {
            const auto& [qualityName, quality] = qualities[(f + static_cast<std::size_t>(segments)) % 3];
            cases.push_back({std::string(floors[f].first) + std::to_string(segments) + "Segments" + qualityName,
                             floors[f].second, 2, 44100, quality, segments, 0, static_cast<std::size_t>(segments), 0});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, SegmentedIdentity, testing::ValuesIn(IdentityCases()),
                         [](const auto& test) { return test.param.name; });

struct WorkersCase {
    const char* name;
    Signal signal;
    unsigned workers;
};

// Real workers, as many as the batch may have, each segment as long as the
// workers share the input into: whichever worker runs which unit, in
// whatever order the pieces of the marks come in, the file is the one-core
// file.
TEST(SegmentedEncodeOnWorkers, WritesTheOneCoreFileOnAnyNumberOfWorkers)
{
    std::vector<WorkersCase> cases;
    for (const unsigned workers : {2u, 3u, 8u, 15u, 64u}) {
        cases.push_back({"noise", Signal::Noise, workers});
        cases.push_back({"quiet tone after loud", Signal::QuietAfterLoud, workers});
        cases.push_back({"burst then dither", Signal::BurstThenTwoLsbDither, workers});
        cases.push_back({"sine gliding down", Signal::SineGlidingDown, workers});
        cases.push_back({"gliding chord", Signal::GlidingChord, workers});
    }
    constexpr uint32_t kRate = 44100;
    const int64_t frames = 8 * ShortSegments(kRate).segmentFrames;
    for (const WorkersCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(c.workers) + " workers");
        TempDir dir;
        WriteFile(dir / "in.wav", MakeWav(c.signal, 2, kRate, frames));
        const FixedStreamSerialNumber serial(kSerialNumber);
        MessageRecorder messages;
        ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "one.ogg", kQuality, messages));
        SegmentParameters parameters = ShortSegments(kRate);
        parameters.segmentFrames = frames / c.workers;
        // The first segment longer, as the default plan makes it.
        parameters.headStartFrames = c.workers % 2 == 0 ? kRate : 0;
        const std::string output = dir / "segmented.ogg";
        RowScheduler scheduler({output}, c.workers, [&](size_t, std::optional<size_t>) {
            return std::make_unique<SegmentedFileEncode>(dir / "in.wav", output, kQuality,
                                                         [&](const WaveLayout&, int64_t, long) { return parameters; });
        });
        const RowScheduler::RowOutcome* outcome = nullptr;
        while (outcome == nullptr)
            outcome = scheduler.Wait(0, {}, std::chrono::seconds(1));
        EXPECT_TRUE(outcome->converted);
        EXPECT_TRUE(outcome->messages.Messages().empty());
        EXPECT_TRUE(ReadFile(dir / "segmented.ogg") == ReadFile(dir / "one.ogg"));
    }
}

// An empty input is a stream of headers alone, as from EncodeFile.
TEST(SegmentedEncode, EmptyInputGivesTheOneCoreFile)
{
    TempDir dir;
    WriteFile(dir / "in.wav", CommonWav({}, {}));
    const FixedStreamSerialNumber serial(kSerialNumber);
    MessageRecorder messages;
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "one.ogg", kQuality, messages));
    const SegmentedOutcome outcome =
        EncodeSegmented(dir / "in.wav", dir / "segmented.ogg", kQuality, ShortSegments(44100), messages);
    ASSERT_TRUE(outcome.converted);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(ReadFile(dir / "segmented.ogg") == ReadFile(dir / "one.ogg"));
}

struct DefaultCutCase {
    const char* name;
    uint32_t rate;
    double seconds;
    unsigned workers;
    std::size_t segments;
};

// Inputs shorter than two of the shortest segments that pay for their
// warm-up are never cut, nor any input for one worker; longer ones are cut
// so that a segment's packets stay within a couple of megabytes.
TEST(SegmentPlan, DefaultParametersCutOnlyLongInputs)
{
    const std::vector<DefaultCutCase> cases {
        {"JustUnderTwentySeconds", 44100, 19.99, 8, 1}, {"TwentySeconds", 44100, 20, 8, 2},
        {"TwentySecondsAt8k", 8000, 20, 8, 2},          {"AnHourOnOneWorker", 44100, 3600, 1, 1},
        {"TwoMinutesOnTwoWorkers", 44100, 120, 2, 2},   {"TenMinutesOnTwoWorkers", 44100, 600, 2, 8},
    };
    for (const DefaultCutCase& c : cases) {
        SCOPED_TRACE(c.name);
        WaveLayout layout;
        layout.header.nChannels = 2;
        layout.header.nSamplesPerSec = c.rate;
        const auto frames = static_cast<int64_t>(c.seconds * c.rate);
        // The bitrate libvorbis aims at for stereo 44.1 kHz at quality 0.4.
        SegmentParameters parameters = DefaultSegmentParameters(layout, frames, 128000, c.workers);
        parameters.startSearchFrames = StartSearchFrames(2048);
        EXPECT_EQ(PlanSegments(frames, parameters).size(), c.segments);
    }
}

class SegmentedFailure : public testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir / "in.wav", MakeWav(Signal::Speech, 2, kRate, 2 * parameters.segmentFrames));
        WriteFile(dir / "out.ogg", kOldOutput);
    }

    // Every failure leaves the folder as it was.
    void ExpectUntouched()
    {
        EXPECT_EQ(ReadFile(dir / "out.ogg"), kOldOutput);
        EXPECT_EQ(dir.EntryNames(), (std::vector<std::string> {"in.wav", "out.ogg"}));
    }

    static constexpr uint32_t kRate = 44100;
    const Bytes kOldOutput = Bytes(777, 'o');
    const SegmentParameters parameters = ShortSegments(kRate);
    TempDir dir;
    MessageRecorder messages;
};

TEST_F(SegmentedFailure, OutputThatCannotBeCreated)
{
    EXPECT_FALSE(EncodeSegmented(dir / "in.wav", dir / "missing/out.ogg", kQuality, parameters, messages).converted);
    EXPECT_EQ(
        messages.Messages(),
        std::vector<RecordedMessage> {About("出力ファイルの作成に失敗しました", dir / "missing/out.ogg", ENOENT)});
    ExpectUntouched();
}

// The segment encoders read the input afresh; one put in its place meanwhile
// must not be mixed into the output.
TEST_F(SegmentedFailure, InputReplacedWhileEncoding)
{
    SegmentedFileEncode encode(dir / "in.wav", dir / "out.ogg", kQuality,
                               [&](const WaveLayout&, int64_t, long) { return parameters; });
    ASSERT_EQ(encode.RunOwnUnit(messages, {}), std::nullopt);
    WriteFile(dir / "other.wav", MakeWav(Signal::Noise, 2, kRate, 2 * parameters.segmentFrames));
    fs::rename(dir / "other.wav", dir / "in.wav");
    EXPECT_FALSE(EncodeWithEveryHelp(encode, messages).converted);
    // No reason from the system: the file can still be read, it is only another one.
    EXPECT_EQ(messages.Messages(),
              std::vector<RecordedMessage> {About("入力ファイルの読み込みに失敗しました", dir / "in.wav", 0)});
    ExpectUntouched();
}

TEST_F(SegmentedFailure, StopShowsNothingAndWritesNothing)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(
        EncodeSegmented(dir / "in.wav", dir / "out.ogg", kQuality, parameters, messages, stop.get_token()).converted);
    EXPECT_TRUE(messages.Messages().empty());
    ExpectUntouched();
}

struct PlanCase {
    int64_t frames;
    int64_t segmentFrames;
    int64_t headStart;
    std::vector<int64_t> starts;
};

// Segments are as many whole ones as fit, of equal length but the first,
// longer by the head start where the others stay long enough, never so
// short that an encoder cannot start the warm-up and the search ahead of
// one.
TEST(SegmentPlan, CutsIntoEqualSegmentsAfterTheFirst)
{
    constexpr int64_t kWarmUp = 10000;
    constexpr int64_t kSearch = 16 * kStartStep;
    const int64_t shortest = kWarmUp + kSearch + kStartStep;
    const std::vector<PlanCase> cases {
        {0, 50000, 0, {0}},
        {99999, 50000, 0, {0}},
        {100000, 50000, 0, {0, 50000}},
        {100001, 50000, 0, {0, 50000}},
        {160000, 50000, 0, {0, 53333, 106666}},
        {160000, 50000, 6000, {0, 57333, 108666}},
        {2 * shortest - 1, shortest / 2, 0, {0}},
        {3 * shortest, shortest / 2, 0, {0, shortest, 2 * shortest}},
        // No room for a head start: the others would be too short.
        {3 * shortest, shortest / 2, 5000, {0, shortest, 2 * shortest}},
        {3 * shortest + 30, shortest / 2, 5000, {0, shortest + 30, 2 * shortest + 30}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames in segments of " + std::to_string(c.segmentFrames)
                     + ", a head start of " + std::to_string(c.headStart));
        EXPECT_EQ(PlanSegments(c.frames, {c.segmentFrames, kWarmUp, 4410, kSearch, c.headStart}), c.starts);
    }
}

} // namespace

} // namespace tarnwick
