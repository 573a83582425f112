#include "wave_session.h"

#include "playback/sound_buffer.h"
#include "playback/sound_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <thread>

testing::AssertionResult SoundCardIsShielded()
{
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers && std::string_view(drivers) == "wave" && std::getenv("ALSOFT_CONF"))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "OpenAL Soft is not held to the wave backend: run through ctest";
}

Recording RecordSession(const std::function<void(CSoundBuffer&)>& play)
{
    const char* recording = std::getenv("TARNWICK_RECORDING");
    if (!recording) {
        ADD_FAILURE() << "TARNWICK_RECORDING is not set";
        return {};
    }
    {
        CSoundDevice device;
        EXPECT_TRUE(device.Init(nullptr));
        CSoundBuffer buffer;
        play(buffer);
    }
    return Recording::Load(recording);
}

bool WaitUntilStopped(const CSoundBuffer& buffer, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (buffer.IsPlaying()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Pause(std::chrono::milliseconds(5));
    }
    return true;
}

void Pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}
