#pragma once

#include "tests/playback/recording.h"

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace tarnwick {

class CSoundBuffer;

// True when OpenAL Soft is held to the test set-up (the wave backend only),
// so that no test ever plays on a real sound card.
testing::AssertionResult SoundCardIsShielded();

// The file OpenAL Soft's wave backend records into (TARNWICK_RECORDING).
std::string RecordingPath();

// Runs `play` with a buffer on a freshly opened device, closes the device
// and returns what OpenAL Soft's wave backend recorded meanwhile.
Recording RecordSession(const std::function<void(CSoundBuffer&)>& play);

// Waits until the recording, read while the open device writes it, meets
// `met`; false when it still does not after the timeout. The file runs on
// the device's clock: a mixer that falls behind on a loaded machine catches
// up in it, so what is waited for is sound played, not time passed.
bool WaitForRecording(const std::function<bool(const Recording&)>& met,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Waits until the buffer stops by itself; false when it still plays after
// the timeout.
bool WaitUntilStopped(const CSoundBuffer& buffer, std::chrono::milliseconds timeout);

} // namespace tarnwick
