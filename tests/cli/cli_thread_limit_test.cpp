#include "tests/cli/cli_fixture.h"
#include "tests/support/ogg_decoder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// As a user who may have only a few threads: ulimit -u, or a system full
// of them. The batch goes on with the threads it could start, down to the
// main one alone; a run that could not even start the thread that removes
// partial outputs on a signal begins none.
class CliThreadLimitTest : public CliTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(CliThreadLimitTest, BatchGoesOnWithTheThreadsItCouldStart)
{
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directories(dir / "many");
    fs::create_directories(dir / "out");
    fs::permissions(dir / "out", fs::perms::all);
    for (int i = 0; i < 8; ++i)
        fs::copy_file(dir / "in/a.wav", dir / "many" / ("short" + std::to_string(i) + ".wav"));
    // Long enough to be cut into segments that helping units encode.
    const std::vector<int16_t> longTone =
        Interleave({Tone(44100 * 20, 440, 44100, 8000), Tone(44100 * 20, 550, 44100, 8000)});
    WriteFile(dir / "many/long.wav", CommonWav({}, longTone));

    const CliRun run = Run({"-j", "64", "-o", "out", "many"}, {.unprivileged = true, .processLimit = GetParam()});

    if (run.exitStatus == 127)
        GTEST_SKIP() << "the unprivileged user cannot be taken here";
    for (const std::string& name : EntryNames(dir / "out"))
        EXPECT_FALSE(name.starts_with(".tarnwick-")) << name;
    if (run.exitStatus == 1) {
        EXPECT_EQ(
            run.err,
            std::vector<std::string> {"tarnwick-cli: スレッドを開始できません: リソースが一時的に利用できません"});
        EXPECT_TRUE(EntryNames(dir / "out").empty());
        return;
    }
    EXPECT_EQ(run.exitStatus, 0) << ::testing::PrintToString(run.err);
    EXPECT_EQ(run.out.size(), 9u);
    for (const std::string& output : run.out) {
        const std::optional<DecodedOgg> ogg = DecodeOggFile(dir / output);
        ASSERT_TRUE(ogg) << output;
        EXPECT_EQ(ogg->frames(), output == "out/long.ogg" ? 44100 * 20 : 4000) << output;
    }
}

// 1: not even the signal thread; 2: it alone, the main thread encodes; 4: two workers.
INSTANTIATE_TEST_SUITE_P(Limits, CliThreadLimitTest, ::testing::Values(1u, 2u, 4u));

} // namespace

} // namespace tarnwick
