#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace tarnwick {

// What the progress line shows at one moment.
struct ProgressLineState {
    std::size_t rowsDone = 0;
    std::size_t rowCount = 0;
    // Of the batch's audio, 0 to 1.
    double audioFraction = 0.0;
    std::optional<std::chrono::seconds> timeLeft;
    // The status text, in the program's language.
    std::string status;
};

// "[3/12] 41% 0:37 left take3.wav -> take3.ogg", the time left in the
// program's language and only when it is known. The percent is never
// rounded up, so 100% means done.
std::string ProgressLineText(const ProgressLineState& state);

// The time left at the pace so far, once enough of the batch has run for
// that pace to mean something; nothing before, and nothing once all is done.
std::optional<std::chrono::seconds> EstimateTimeLeft(std::chrono::steady_clock::duration elapsed, double audioFraction);

} // namespace tarnwick
