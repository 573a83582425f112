#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

// A 16-bit WAV file as OpenAL Soft's wave backend writes it, with the
// measurements that tell what was played.
struct Recording {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;

    // Reads the file; channels stays 0 when it is not a 16-bit WAV file.
    static Recording Load(const std::string& path);

    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Samples of one channel over [from, to) frames, scaled to [-1, 1].
    std::vector<float> Channel(int channel, size_t from, size_t to) const;
    // First frame and one past the last frame holding any sample louder
    // than the threshold; equal when the recording is silent.
    std::pair<size_t, size_t> SoundingSpan(double threshold = 0.01) const;

    double Seconds(size_t frames) const { return rate ? static_cast<double>(frames) / rate : 0.0; }
    // From the first sound to the last; 0 when the recording is silent.
    double SoundingSeconds() const;
    // From the last sound to the end; all of it when the recording is silent.
    double SilentTailSeconds() const;
};

// Where a stretch of expected sound was heard in a recording, and how
// faithfully. OpenAL Soft pans each channel onto the speakers with gains of
// its own, so every recorded channel is fitted as a blend of the expected
// channels over the whole stretch; the largest miss of that fit is on the
// -1..1 scale. A frame dropped, repeated or changed anywhere misses by
// about the sound's own level from there on.
struct Heard {
    size_t start = 0;
    double worstMiss = 1.0;
};

// Finds `frames` frames of `expected` (interleaved, `channels` per frame)
// where the recording's sound begins.
Heard FindHeard(const Recording& recording, std::span<const int16_t> expected, int channels, size_t frames);

} // namespace tarnwick
