#pragma once

#include "tests/support/wav_builder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarnwick {

// The signals the segmented encode is tried on, each long enough to be cut
// into segments of ShortSegments.
enum class Signal {
    Noise,
    Silence,
    QuietAfterLoud,
    QuietAfterLoudAndSilence,
    Clicks,
    Speech,
    // Loud music ending in a full-scale burst, a near-silent floor up to
    // past the first cut, a whisper, then digital silence.
    BurstThenOneLsbDither,
    BurstThenTwoLsbDither,
    BurstThenFourLsbDither,
    BurstThenPinkFloor,
    // The music fades out into dither of one LSB instead.
    FadeIntoDither,
    // Tones whose pitch glides: long stretches of long blocks whose place
    // an encoder started at a cut may miss, so that some cuts find no start.
    SineGlidingUp,
    SineGlidingDown,
    SlowSineGlide,
    // A sweep down every four seconds.
    FastSineGlides,
    SquareGlidingUp,
    // Three tones gliding apart.
    GlidingChord,
    // Digital silence with a short burst of noise every 1.7 seconds, whose
    // silences the gathering of marks skips.
    BurstsInSilence,
};

// One channel of the signal; channels differ a little.
std::vector<int16_t> MakeChannel(Signal signal, std::size_t frames, uint32_t rate, int channel);

// A 16-bit WAV file of the signal.
Bytes MakeWav(Signal signal, uint16_t channels, uint32_t rate, int64_t frames);

} // namespace tarnwick
