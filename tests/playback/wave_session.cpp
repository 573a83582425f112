/*
 * Lets playback tests judge sound by the file OpenAL Soft's wave backend writes. The environment
 * names that file; a session opens the device, plays, closes it and loads the result. Both waits
 * share one polling loop, which checks afresh each round.
 */
#include "tests/playback/wave_session.h"

#include "playback/sound_buffer.h"
#include "playback/sound_device.h"

#include <cstdlib>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

// Keeps polling until `done` or the timeout; the last answer of `done`.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // Checked only after `done` has failed, so a condition already met passes even with a zero
        // timeout.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

testing::AssertionResult SoundCardIsShielded()
{
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // The match is exact: a list such as "wave,pulse" fails, since it would admit another backend.
    if (drivers && std::string_view(drivers) == "wave" && std::getenv("ALSOFT_CONF"))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "OpenAL Soft is not held to the wave backend: run through ctest";
}

std::string RecordingPath()
{
    const char* recording = std::getenv("TARNWICK_RECORDING");
    return recording ? recording : "";
}

Recording RecordSession(const std::function<void(CSoundBuffer&)>& play)
{
    if (RecordingPath().empty()) {
        ADD_FAILURE() << "TARNWICK_RECORDING is not set";
        return {};
    }
    {
        // This scope ends before the load: the buffer goes first, then the device, and only then
        // is the recording read.
        CSoundDevice device;
        EXPECT_TRUE(device.Init(nullptr));
        CSoundBuffer buffer;
        play(buffer);
    }
    return Recording::Load(RecordingPath());
}

bool WaitForRecording(const std::function<bool(const Recording&)>& met, std::chrono::milliseconds timeout)
{
    return PollUntil([&] { return met(Recording::Load(RecordingPath())); }, timeout);
}

bool WaitUntilStopped(const CSoundBuffer& buffer, std::chrono::milliseconds timeout)
{
    return PollUntil([&] { return !buffer.IsPlaying(); }, timeout);
}

} // namespace tarnwick
