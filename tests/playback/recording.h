#pragma once

#include <cstddef>
#include <cstdint>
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

} // namespace tarnwick
