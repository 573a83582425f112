/*
 * Builds test signals channel by channel and packs them into a WAV. MakeWav calls MakeChannel for
 * each channel, which picks the recipe for the signal; LoudThenNearSilence and Glides hold the
 * longer recipes. The channel index shifts noise seeds and many of the frequencies, so that
 * channels can be told apart, and the same arguments give the same samples.
 */
#include "tests/support/segment_signals.h"

#include "tests/support/pcm_signals.h"
#include "tests/support/short_segments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

// The near-silent floor under the cut: dither of this many LSB, or pink
// noise at -84 dBFS for 0.
namespace {

int FloorLsb(Signal signal)
{
    switch (signal) {
    case Signal::BurstThenOneLsbDither:
    case Signal::FadeIntoDither:
        return 1;
    case Signal::BurstThenTwoLsbDither:
        return 2;
    case Signal::BurstThenFourLsbDither:
        return 4;
    default:
        return 0;
    }
}

// The loud part ends before the encoder of the first cut starts its warm-up,
// so only the encoders before it heard the loud part.
std::vector<int16_t> LoudThenNearSilence(Signal signal, std::size_t frames, uint32_t rate, int channel)
{
    const auto seed = static_cast<uint32_t>(channel + 1);
    // Turns seconds into a frame index no greater than the length, so that short signals are not
    // indexed past their end.
    const auto at = [&](double seconds) { return std::min(frames, static_cast<std::size_t>(seconds * rate)); };
    const std::size_t cut = at(static_cast<double>(ShortSegments(rate).segmentFrames) / rate);
    const std::size_t burst = at(0.4);
    const std::size_t floorBegins = at(0.45);
    const std::size_t whisperBegins = std::min(frames, cut + at(0.4));
    // Cannot wrap below zero, since at() gives at most frames; a signal under half a second gets
    // 0.
    const std::size_t silenceBegins = frames - at(0.5);

    const int lsb = FloorLsb(signal);
    // The floor fills the whole signal first, and the later parts are added to it or replace it.
    // Floor, burst and hiss take different seeds, so that they do not repeat one another within a
    // channel.
    std::vector<int16_t> samples = lsb > 0 ? Noise(frames, lsb, seed + 10) : PinkNoise(frames, 2.07, seed + 10);
    const std::vector<int16_t> noise = Noise(frames, 32000, seed);
    for (std::size_t i = 0; i < floorBegins; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double chord = 6000
                * (std::sin(2 * std::numbers::pi * (220 + 10 * channel) * t) + std::sin(2 * std::numbers::pi * 277 * t)
                   + std::sin(2 * std::numbers::pi * 330 * t))
            + 0.1 * noise[i];
        // Falls in a straight line from 1 at the first frame to nearly 0 at the last one before
        // floorBegins.
        const double fade =
            signal == Signal::FadeIntoDither ? 1 - static_cast<double>(i) / static_cast<double>(floorBegins) : 1;
        // The burst signals play the chord up to 0.4 s and then near-full-scale noise up to 0.45
        // s; at 48000 Hz the noise takes frames 19200 to 21599. The fade has no burst and keeps to
        // the chord.
        const double loud = signal != Signal::FadeIntoDither && i >= burst ? noise[i] : chord * fade;
        // The loud part is added to the floor already there, and the sum is clamped because both
        // together may leave the 16-bit range.
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(loud) + samples[i], -32768l, 32767l));
    }
    const std::vector<int16_t> hiss = PinkNoise(frames, 10.4, seed + 20);
    const std::vector<int16_t> tone = Tone(frames, 1000, rate, 33);
    // From 0.4 s after the cut, faint pink noise with a 1 kHz tone of peak 33 replaces the floor.
    // Both are small, so their sum needs no clamping.
    for (std::size_t i = whisperBegins; i < silenceBegins; ++i)
        samples[i] = static_cast<int16_t>(hiss[i] + tone[i]);
    // When the signal ends less than 0.9 s after the cut, whisperBegins lies past silenceBegins:
    // the loop above does nothing, and the zeros start at whisperBegins, with the floor kept up to
    // there.
    std::fill(samples.begin() + static_cast<std::ptrdiff_t>(std::max(silenceBegins, whisperBegins)), samples.end(), 0);
    return samples;
}

// One voice whose frequency moves in a straight line between two values in Hz, as a sine or a
// square wave.
struct Glide {
    double from;
    double to;
    // The sweep starts again this often; 0 for one sweep over the signal.
    double repeatSeconds = 0;
    bool square = false;
};

// The glides summed, phase-continuous, each at the amplitude given.
std::vector<int16_t> Glides(const std::vector<Glide>& glides, double amplitude, std::size_t frames, uint32_t rate)
{
    std::vector<double> mix(frames, 0);
    const double seconds = static_cast<double>(frames) / rate;
    for (const Glide& glide : glides) {
        const double sweep = glide.repeatSeconds > 0 ? glide.repeatSeconds : seconds;
        double phase = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = std::fmod(static_cast<double>(i) / rate, sweep);
            // The phase carries over from frame to frame, so the wave does not jump when a sweep
            // restarts, though its frequency does. Gliding from 3000 to 200 Hz every 4 s, it is at
            // 1600 Hz after 2 s and back at 3000 Hz after 4 s. Wrapping at a full turn keeps the
            // value small and precise.
            phase = std::fmod(phase + 2 * std::numbers::pi * (glide.from + (glide.to - glide.from) * t / sweep) / rate,
                              2 * std::numbers::pi);
            mix[i] += glide.square ? (phase < std::numbers::pi ? 1 : -1) : std::sin(phase);
        }
    }
    std::vector<int16_t> samples(frames);
    // There is no clamp, so the amplitude times the number of glides must fit 16 bits: three
    // glides at 5000 peak at 15000 at most.
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [amplitude](double value) { return static_cast<int16_t>(std::lround(amplitude * value)); });
    return samples;
}

} // namespace

std::vector<int16_t> MakeChannel(Signal signal, std::size_t frames, uint32_t rate, int channel)
{
    const auto seed = static_cast<uint32_t>(channel + 1);
    // Lays a quiet tone over the whole length and overwrites its beginning with loud noise, at
    // most up to the end of the signal.
    const auto loudFor = [&](std::size_t loudFrames) {
        std::vector<int16_t> samples = Tone(frames, 300 + 50 * channel, rate, 20);
        const std::vector<int16_t> loud = Noise(std::min(loudFrames, frames), 20000, seed);
        std::copy(loud.begin(), loud.end(), samples.begin());
        return samples;
    };
    switch (signal) {
    case Signal::Noise:
        return Noise(frames, 8000, seed);
    case Signal::Silence:
        return std::vector<int16_t>(frames, 0);
    case Signal::QuietAfterLoud:
        // The loud part ends just after the first encoder after the first
        // has started.
        return loudFor(frames * 2 / 5);
    case Signal::QuietAfterLoudAndSilence: {
        // A second of loud noise, a second and a half of digital silence,
        // then the quiet tone.
        std::vector<int16_t> samples = loudFor(rate);
        // The length bounds the end of the silence for signals under 2.5 s; its start is not
        // bounded, so the signal must last at least a second.
        std::fill(samples.begin() + static_cast<std::ptrdiff_t>(rate),
                  samples.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(frames, rate * 5 / 2)), 0);
        return samples;
    }
    case Signal::Clicks:
        // A click every 0.37 s, which is 17760 frames at 48000 Hz.
        return Clicks(frames, rate * 37 / 100, rate, seed);
    case Signal::Speech:
        return SpeechLike(frames, rate, 110 + 20 * channel);
    case Signal::BurstThenOneLsbDither:
    case Signal::BurstThenTwoLsbDither:
    case Signal::BurstThenFourLsbDither:
    case Signal::BurstThenPinkFloor:
    case Signal::FadeIntoDither:
        return LoudThenNearSilence(signal, frames, rate, channel);
    case Signal::SineGlidingUp:
        return Glides({{1000.0 + channel, 1300.0 + channel}}, 12000, frames, rate);
    case Signal::SineGlidingDown:
        return Glides({{2000.0 - channel, 1500.0 - channel}}, 12000, frames, rate);
    case Signal::SlowSineGlide:
        return Glides({{600.0 + channel, 650.0 + channel}}, 12000, frames, rate);
    case Signal::FastSineGlides:
        // The third value restarts the sweep every 4 s.
        return Glides({{3000.0 + 10 * channel, 200, 4}}, 12000, frames, rate);
    case Signal::SquareGlidingUp:
        // The 0 asks for one sweep over the whole signal, and true for a square wave.
        return Glides({{100, 140.0 + channel, 0, true}}, 6000, frames, rate);
    case Signal::GlidingChord:
        return Glides({{300, 280}, {500, 560.0 + channel}, {1200, 1500}}, 5000, frames, rate);
    case Signal::BurstsInSilence: {
        std::vector<int16_t> samples = Noise(frames, 20000, seed);
        for (std::size_t i = 0; i < frames; ++i) {
            // Keeps the first 1/25 s of every 1.7 s and silences the rest: 1920 of 81600 frames at
            // 48000 Hz.
            if (i % (rate * 17 / 10) >= rate / 25)
                samples[i] = 0;
        }
        return samples;
    }
    }
    // Reached only by a value that has no case above, which gives an empty channel.
    return {};
}

// At least one channel is needed, because Interleave takes the length from the first.
Bytes MakeWav(Signal signal, uint16_t channels, uint32_t rate, int64_t frames)
{
    std::vector<std::vector<int16_t>> samples;
    for (int channel = 0; channel < channels; ++channel)
        samples.push_back(MakeChannel(signal, static_cast<std::size_t>(frames), rate, channel));
    return CommonWav({.channels = channels, .sampleRate = rate}, Interleave(samples));
}

} // namespace tarnwick
