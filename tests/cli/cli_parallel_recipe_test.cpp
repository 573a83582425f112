// The README's recipe for a tree too big for one run: find -print0 into GNU
// parallel, each job a tarnwick-cli of its own.
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kNames {"a.wav", "b.wav", "one/c.wav", "one/two/d.wav", "one/two/e.wav", "three/f.wav"};

// The exit status of the shell command run in folder.
int Shell(const fs::path& folder, const std::string& command)
{
    const std::string line = "cd '" + folder.string() + "' && " + command;
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CliParallelRecipeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v parallel >/dev/null") != 0)
            GTEST_SKIP() << "GNU parallel is not installed";
    }

    // A tree of the files named, each a tone of its own length.
    void WriteTree(const fs::path& root) const
    {
        for (size_t i = 0; i < kNames.size(); ++i) {
            fs::create_directories((root / kNames[i]).parent_path());
            const size_t frames = 3000 + 500 * i;
            WriteFile(root / kNames[i],
                      CommonWav({}, Interleave({Tone(frames, 440, 44100, 8000), Tone(frames, 660, 44100, 8000)})));
        }
    }

    static std::string Recipe()
    {
        return "find . -name '*.wav' -print0 | parallel --will-cite -0 -X -j 2 '" TARNWICK_CLI_PATH "' -j 1 -Q";
    }

    TempDir dir;
};

TEST_F(CliParallelRecipeTest, OutputsEqualOneRunsAndAFailureFailsTheWhole)
{
    WriteTree(dir / "single");
    WriteTree(dir / "spread");

    ASSERT_EQ(Shell(dir / "single", "'" TARNWICK_CLI_PATH "' -Q ."), 0);
    EXPECT_EQ(Shell(dir / "spread", Recipe()), 0);
    for (const std::string& name : kNames) {
        const std::string output = fs::path(name).replace_extension(".ogg").string();
        const std::optional<DecodedOgg> single = DecodeOggFile(dir / "single" / output);
        const std::optional<DecodedOgg> spread = DecodeOggFile(dir / "spread" / output);
        ASSERT_TRUE(single && spread) << output;
        EXPECT_EQ(spread->pcm, single->pcm) << output;
    }

    WavFormat eightBit;
    eightBit.bitsPerSample = 8;
    WriteFile(dir / "spread/one/refused.wav", CommonWav(eightBit, std::vector<int16_t>(64, 0)));
    EXPECT_NE(Shell(dir / "spread", Recipe() + " 2>/dev/null"), 0);
}

} // namespace

} // namespace tarnwick
