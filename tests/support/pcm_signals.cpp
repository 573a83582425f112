/*
 * Makes 16-bit test signals and measures decoded ones. The noise-based generators draw on
 * NoiseSource, whose sequence depends on the seed alone, and round and clamp through Sample.
 * Interleave and ChannelAsFloat change between separate channels and interleaved frames. The
 * measuring functions take floats, and DominantFrequency searches by calling ToneLevel over a grid
 * of frequencies.
 */
#include "tests/support/pcm_signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

// Values are rounded but not clamped, so the amplitude must not exceed 32767.
std::vector<int16_t> Tone(std::size_t frames, double frequency, double sampleRate, double amplitude)
{
    std::vector<int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate)));
    return samples;
}

namespace {

// A repeatable generator of values in [-1, 1).
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed)
        : m_state(seed)
    {
    }
    double Next()
    {
        // The unsigned state wraps modulo 2^32 by definition; read as signed and divided by 2^31
        // it covers [-1, 1).
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(static_cast<int32_t>(m_state)) / 2147483648.0;
    }

private:
    uint32_t m_state;
};

// Clamping before the rounding keeps the cast in range: 40000 becomes 32767.
int16_t Sample(double value)
{
    return static_cast<int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
}

} // namespace

std::vector<int16_t> Noise(std::size_t frames, double amplitude, uint32_t seed)
{
    NoiseSource noise(seed);
    std::vector<int16_t> samples(frames);
    for (int16_t& sample : samples)
        sample = Sample(amplitude * noise.Next());
    return samples;
}

std::vector<int16_t> PinkNoise(std::size_t frames, double rms, uint32_t seed)
{
    // White noise through a sum of first-order low passes an octave or two
    // apart, weighted so that each octave carries the same power.
    constexpr double kPoles[] {0.99886, 0.99332, 0.96900, 0.86650, 0.55000};
    constexpr double kGains[] {0.0555179, 0.0750759, 0.1538520, 0.3104856, 0.5329522};
    NoiseSource noise(seed);
    std::vector<double> state(std::size(kPoles), 0.0);
    std::vector<double> values(frames);
    double power = 0;
    for (double& value : values) {
        const double white = noise.Next();
        value = 0.0185 * white;
        for (std::size_t k = 0; k < state.size(); ++k) {
            // Each low pass remembers its own past output; the nearer its pole is to 1, the slower
            // it forgets and the lower the frequencies it carries.
            state[k] = kPoles[k] * state[k] + kGains[k] * white;
            value += state[k];
        }
        power += value * value;
    }
    // The level is known only once the whole signal exists, so it is measured first and then
    // scaled to the RMS asked for. An empty or all-zero signal gets scale 0 instead of a division
    // by zero.
    const double scale = frames == 0 || power == 0 ? 0.0 : rms / std::sqrt(power / static_cast<double>(frames));
    std::vector<int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = Sample(scale * values[i]);
    return samples;
}

std::vector<int16_t> Clicks(std::size_t frames, std::size_t interval, double sampleRate, uint32_t seed)
{
    NoiseSource noise(seed);
    // Two milliseconds, cut to whole frames: 88 at 44100 Hz.
    const auto clickLength = static_cast<std::size_t>(0.002 * sampleRate);
    std::vector<int16_t> samples(frames);
    // The first clickLength frames of each interval are loud, starting with frame 0; the interval
    // must not be 0.
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = Sample((i % interval < clickLength ? 20000.0 : 20.0) * noise.Next());
    return samples;
}

std::vector<int16_t> SpeechLike(std::size_t frames, double sampleRate, double pitch)
{
    constexpr double kSyllable = 0.25;
    constexpr double kVoiced = 0.18;
    constexpr double kWord = 1.1;
    constexpr double kSpoken = 0.8;
    std::vector<int16_t> samples(frames);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double inSyllable = std::fmod(t, kSyllable);
        // Words sound for 0.8 s of every 1.1 s, and syllables within them for 0.18 s of every 0.25
        // s. At 0.30 s the syllable is 0.05 s old and sounds; at 0.45 s it is 0.20 s old and is
        // silent.
        const bool voiced = std::fmod(t, kWord) < kSpoken && inSyllable < kVoiced;
        // Half a sine over the voiced part: 0 at the syllable's start, 1 after 0.09 s.
        const double envelope = voiced ? std::sin(std::numbers::pi * inSyllable / kVoiced) : 0.0;
        // The pitch swings by a fifth either way, so the phase is summed step by step; the current
        // pitch times t would not give that frequency.
        phase += 2 * std::numbers::pi * pitch * (1 + 0.2 * std::sin(3 * t)) / sampleRate;
        double value = 0;
        // Harmonics weighted by 1/n approach a sawtooth, rich in overtones like a voice.
        for (int harmonic = 1; harmonic <= 10; ++harmonic)
            value += std::sin(harmonic * phase) / harmonic;
        samples[i] = Sample(3000 * envelope * value);
    }
    return samples;
}

// Needs at least one channel, and the first one sets the length: the others must be no shorter.
std::vector<int16_t> Interleave(const std::vector<std::vector<int16_t>>& channels)
{
    std::vector<int16_t> frames;
    frames.reserve(channels.size() * channels.front().size());
    for (std::size_t i = 0; i < channels.front().size(); ++i)
        for (const auto& channel : channels)
            frames.push_back(channel[i]);
    return frames;
}

// Dividing by 32768 maps -32768 to -1 and 32767 to just under 1. The step is the channel count,
// which must be positive.
std::vector<float> ChannelAsFloat(std::span<const int16_t> interleaved, int channels, int channel)
{
    std::vector<float> samples;
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size();
         i += static_cast<std::size_t>(channels))
        samples.push_back(static_cast<float>(interleaved[i]) / 32768.0f);
    return samples;
}

double ToneLevel(std::span<const float> samples, double frequency, double sampleRate)
{
    // Goertzel: one bin of the discrete Fourier transform, without a sine
    // and a cosine per sample.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / sampleRate);
    double previous = 0;
    double beforePrevious = 0;
    for (const float sample : samples) {
        const double current = static_cast<double>(sample) + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // The squared magnitude of the bin, from the last two states of the recurrence.
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A sine of amplitude A over N samples has a magnitude of about A * N / 2, hence the factor 2
    // / N. Rounding can push a power near zero below it, which the root could not take.
    return samples.empty() ? 0.0 : 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

double DominantFrequency(std::span<const float> samples, double sampleRate)
{
    double loudest = 0;
    double loudestLevel = -1;
    // Tries 2476 frequencies, with a full pass over the samples for each. Ties keep the lower
    // frequency, so silence or an empty span gives 50.
    for (double frequency = 50; frequency <= 5000; frequency += 2) {
        const double level = ToneLevel(samples, frequency, sampleRate);
        if (level > loudestLevel) {
            loudestLevel = level;
            loudest = frequency;
        }
    }
    return loudest;
}

double Rms(std::span<const float> samples)
{
    double sum = 0;
    for (const float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Both arrays must reach to end. Where expected is all zero there is nothing to divide by, and the
// result is the root of the summed squared error, not a ratio.
double RelativeError(const std::vector<float>& decoded, const std::vector<float>& expected, std::size_t begin,
                     std::size_t end)
{
    double error = 0;
    double signal = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double difference = static_cast<double>(decoded[i]) - static_cast<double>(expected[i]);
        error += difference * difference;
        signal += static_cast<double>(expected[i]) * expected[i];
    }
    return signal == 0 ? std::sqrt(error) : std::sqrt(error / signal);
}

} // namespace tarnwick
