#include "pcm_signals.h"

#include <cmath>
#include <complex>
#include <numbers>

std::vector<int16_t> Tone(std::size_t frames, double frequency, double sampleRate, double amplitude)
{
    std::vector<int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate)));
    return samples;
}

std::vector<int16_t> Interleave(const std::vector<std::vector<int16_t>>& channels)
{
    std::vector<int16_t> frames;
    for (std::size_t i = 0; i < channels.front().size(); ++i)
        for (const auto& channel : channels)
            frames.push_back(channel[i]);
    return frames;
}

std::vector<float> ChannelAsFloat(const std::vector<int16_t>& interleaved, int channels, int channel)
{
    std::vector<float> samples;
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += static_cast<std::size_t>(channels))
        samples.push_back(static_cast<float>(interleaved[i]) / 32768.0f);
    return samples;
}

double ToneLevel(const std::vector<float>& samples, double frequency, double sampleRate)
{
    std::complex<double> sum;
    for (std::size_t i = 0; i < samples.size(); ++i)
        sum += static_cast<double>(samples[i])
            * std::polar(1.0, -2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate);
    return samples.empty() ? 0.0 : 2 * std::abs(sum) / static_cast<double>(samples.size());
}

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
