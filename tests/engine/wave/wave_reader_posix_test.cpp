#include "engine/files/regular_file.h"
#include "engine/wave/wave_reader.h"
#include "tests/engine/wave/wave_fixtures.h"
#include "tests/support/failing_stream.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <future>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

// A read that fails is never taken for the end of the file: no layout is
// guessed from a header that was not read. The samples are not read here.
TEST(ReadWaveLayout, AFailedReadGivesNothing)
{
    const Bytes common = CommonWav(kStereo, kEightSamples);
    const Bytes unwalkable = WavBuilder().Fmt(kStereo).Data(kEightSamples).RiffId("RIFX").Build();
    const Bytes emptyData = WavBuilder().Fmt(kStereo).DataBytes({}, 0).Chunk("LIST", kList).Build();
    struct Case {
        const char* name;
        const Bytes& file;
        int64_t failAt;
        bool read;
    };
    for (const Case& c : {Case {"RiffHeader", common, 0, false}, Case {"DataChunkHeader", common, 36, false},
                          Case {"FixedOffsetHeader", unwalkable, 20, false},
                          Case {"ChunksAfterEmptyData", emptyData, 44, false}, Case {"Samples", common, 44, true}}) {
        SCOPED_TRACE(c.name);
        FilePtr stream = StreamFailingAt(c.file, c.failAt);
        EXPECT_EQ(ReadWaveLayout(stream.get()).has_value(), c.read);
    }
}

TEST(ProbeWaveFile, GivesNothingForAPipe)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    // Would block forever in open() without a writer if opened plainly.
    auto pipe = std::async(std::launch::async, [&] { return ProbeWaveFile(dir / "pipe.wav").has_value(); });
    const bool answered = pipe.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // A writer lets the waiting open go on, so that the test ends.
        const int writer = ::open((dir / "pipe.wav").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(pipe.get());
}

} // namespace

} // namespace tarnwick
