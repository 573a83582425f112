#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarnwick {

// A sine of the given frequency and peak amplitude (in 16-bit units).
std::vector<int16_t> Tone(std::size_t frames, double frequency, double sampleRate, double amplitude);

// White noise of the given peak amplitude; the same seed, the same noise.
std::vector<int16_t> Noise(std::size_t frames, double amplitude, uint32_t seed);

// Noise falling by 3 dB an octave (pink), of the given RMS amplitude; the
// same seed, the same noise.
std::vector<int16_t> PinkNoise(std::size_t frames, double rms, uint32_t seed);

// Loud bursts a few milliseconds long every `interval` frames over faint
// noise.
std::vector<int16_t> Clicks(std::size_t frames, std::size_t interval, double sampleRate, uint32_t seed);

// Voiced syllables on a gliding pitch, in words with pauses between them.
std::vector<int16_t> SpeechLike(std::size_t frames, double sampleRate, double pitch);

// Frames of one sample per channel, channel 0 first.
std::vector<int16_t> Interleave(const std::vector<std::vector<int16_t>>& channels);

// Channel `channel` of interleaved samples, scaled to -1..1.
std::vector<float> ChannelAsFloat(std::span<const int16_t> interleaved, int channels, int channel);

// The amplitude (-1..1 scale) of one frequency in the samples.
double ToneLevel(std::span<const float> samples, double frequency, double sampleRate);

// The loudest frequency between 50 Hz and 5 kHz, to 2 Hz.
double DominantFrequency(std::span<const float> samples, double sampleRate);

double Rms(std::span<const float> samples);

// RMS of (decoded - expected) over RMS of expected, for samples [begin, end).
double RelativeError(const std::vector<float>& decoded, const std::vector<float>& expected, std::size_t begin,
                     std::size_t end);

} // namespace tarnwick
