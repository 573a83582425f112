/*
 * Builds the text of the progress line and estimates the time left, taking the rest of the audio
 * to go at the average pace so far.
 */
#include "cli/progress_line_text.h"

#include "i18n/text_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarnwick {

namespace {

// Before this much time and audio, the pace swings too much to tell.
constexpr std::chrono::seconds kLeastElapsed {2};
constexpr double kLeastFraction = 0.01;

constexpr std::string_view kTimeLeft = "残り%1";

// "0:37", "12:05", "1:02:03".
std::string ClockText(std::chrono::seconds time)
{
    const long long total = time.count();
    char text[32];
    // Hours appear from 3600 seconds on: 3599 gives "59:59", 3600 gives "1:00:00".
    if (total < 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

} // namespace

std::string ProgressLineText(const ProgressLineState& state)
{
    // A fraction of 0.999 gives 99, not 100. The clamp comes before the cast, so a fraction
    // outside 0 to 1 still shows as 0 or 100.
    const int percent = static_cast<int>(std::clamp(std::floor(state.audioFraction * 100.0), 0.0, 100.0));
    std::string line = "[" + std::to_string(state.rowsDone) + "/" + std::to_string(state.rowCount) + "] "
        + std::to_string(percent) + "% ";
    if (state.timeLeft)
        line += ProgramText(kTimeLeft, {ClockText(*state.timeLeft)}) + " ";
    return line + state.status;
}

std::optional<std::chrono::seconds> EstimateTimeLeft(std::chrono::steady_clock::duration elapsed, double audioFraction)
{
    // The lower limit on the fraction also keeps the division below away from zero.
    if (elapsed < kLeastElapsed || audioFraction < kLeastFraction || audioFraction >= 1.0)
        return std::nullopt;
    // After 30 seconds with 0.25 done, 30 * 0.75 / 0.25 leaves 90 seconds.
    const double seconds = std::chrono::duration<double>(elapsed).count() * (1.0 - audioFraction) / audioFraction;
    // Rounded up, so that a last part of a second shows as 1 and not 0.
    return std::chrono::seconds(static_cast<long long>(std::ceil(seconds)));
}

} // namespace tarnwick
