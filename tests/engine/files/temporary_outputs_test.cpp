#include "engine/files/temporary_outputs.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// An interrupt removes every temporary file there is: one made before it is
// gone, and one asked for while it runs is never made, so nothing is left.
TEST(TemporaryOutputs, NothingOutlivesTheRemovalForExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    const std::string made = dir.File("made.tmp");
    const std::string late = dir.File("late.tmp");
    EXPECT_EXIT(
        {
            if (CreateTemporaryOutput(made) < 0)
                std::_Exit(2);
            RemoveTemporaryOutputsForExit();
            std::thread([&late] { CreateTemporaryOutput(late); }).detach();
            // Time for the late creation to leave a file, were it able to.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::_Exit(fs::exists(made) || fs::exists(late) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace tarnwick
