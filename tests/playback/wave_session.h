#pragma once

#include "recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

class CSoundBuffer;

// True when OpenAL Soft is held to the test set-up (the wave backend only),
// so that no test ever plays on a real sound card.
testing::AssertionResult SoundCardIsShielded();

// Runs `play` with a buffer on a freshly opened device, closes the device
// and returns what OpenAL Soft's wave backend recorded meanwhile (the file
// named by TARNWICK_RECORDING).
Recording RecordSession(const std::function<void(CSoundBuffer&)>& play);

// Waits until the buffer stops by itself; false when it still plays after
// the timeout.
bool WaitUntilStopped(const CSoundBuffer& buffer, std::chrono::milliseconds timeout);

void Pause(std::chrono::milliseconds duration);
