#include "engine/files/temporary_outputs.h"
#include "tests/support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// Whether the thread waits in the kernel on a lock (a futex), or has ended.
bool WaitsOnALockOrEnded(pid_t thread)
{
    std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return !(syscall >> number) || number == SYS_futex;
}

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
            std::atomic<pid_t> lateThread = 0;
            std::thread([&late, &lateThread] {
                lateThread = ::gettid();
                CreateTemporaryOutput(late);
            }).detach();
            // Until the late creation waits on the registry for good (or, were
            // it able to, has made its file and ended).
            while (lateThread == 0 || !WaitsOnALockOrEnded(lateThread))
                std::this_thread::yield();
            std::_Exit(fs::exists(made) || fs::exists(late) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace tarnwick
