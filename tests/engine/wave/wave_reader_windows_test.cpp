#include "engine/wave/wave_reader.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace tarnwick {

namespace {

// A device or a named pipe named as a WAV file is no file to read.
TEST(ProbeWaveFile, GivesNothingForADeviceOrAPipe)
{
    EXPECT_FALSE(ProbeWaveFile("NUL"));
    const char* pipeName = R"(\\.\pipe\tarnwick-wave-reader-test)";
    const HANDLE pipe =
        ::CreateNamedPipeA(pipeName, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ProbeWaveFile(pipeName));
    ::CloseHandle(pipe);
}

} // namespace

} // namespace tarnwick
