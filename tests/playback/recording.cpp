#include "tests/playback/recording.h"

#include "tests/support/file_bytes.h"
#include "tests/support/pcm_signals.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

namespace tarnwick {

namespace {

// Goes from the highest byte down, so 24 10 00 00 gives 0x1024. The caller makes sure four bytes
// are there; the cast keeps bytes above 0x7F from being sign-extended.
uint32_t Le32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

uint16_t Le16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

} // namespace

Recording Recording::Load(const std::string& path)
{
    Recording recording;
    const std::string bytes = ReadBytes(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return recording;
    int channels = 0;
    // Goes on only while a whole 8-byte chunk header is left, which also keeps body from passing
    // the end of the file.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        // Any other sample width leaves channels at 0, so the data chunk is passed over and the
        // result stays empty.
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size() && Le16(bytes, body + 14) == 16) {
            channels = Le16(bytes, body + 2);
            recording.rate = static_cast<int>(Le32(bytes, body + 4));
        } else if (id == "data" && channels > 0) {
            // The header may promise more than the file holds yet, so the size is limited to the
            // bytes present.
            const size_t available = std::min(size, bytes.size() - body);
            recording.samples.resize(available / sizeof(int16_t));
            // A recording just opened has no samples yet.
            if (!recording.samples.empty())
                std::memcpy(recording.samples.data(), bytes.data() + body, recording.samples.size() * sizeof(int16_t));
            // Set only once a data chunk is found, so a non-zero value means the recording was
            // really read.
            recording.channels = channels;
            break;
        }
        // RIFF pads chunks to an even length: a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    return recording;
}

std::vector<float> Recording::Channel(int channel, size_t from, size_t to) const
{
    // The end is clamped first, then the start against it: in 15 frames, 10 to 20 becomes 10 to
    // 15, and 20 to 30 becomes empty.
    to = std::min(to, Frames());
    from = std::min(from, to);
    const auto width = static_cast<size_t>(channels);
    return ChannelAsFloat(std::span(samples).subspan(from * width, (to - from) * width), channels, channel);
}

std::pair<size_t, size_t> Recording::SoundingSpan(double threshold) const
{
    const auto limit = static_cast<int>(threshold * 32768.0);
    size_t first = Frames();
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > limit) {
            const size_t frame = i / static_cast<size_t>(channels);
            first = std::min(first, frame);
            last = frame + 1;
        }
    }
    return first < last ? std::pair {first, last} : std::pair {size_t {0}, size_t {0}};
}

double Recording::SoundingSeconds() const
{
    const auto [first, last] = SoundingSpan();
    return Seconds(last - first);
}

double Recording::SilentTailSeconds() const
{
    // For a silent recording the span ends at 0, so its whole length counts as tail.
    return Seconds(Frames() - SoundingSpan().second);
}

} // namespace tarnwick

namespace tarnwick {

namespace {

// Gains that blend the expected channels into one recorded channel, by
// least squares over `frames` frames.
class ChannelFit {
public:
    ChannelFit(const Recording& recording, size_t start, std::span<const int16_t> expected, int channels, size_t frames)
        : m_recording(recording)
        , m_start(start)
        , m_expected(expected)
        , m_channels(static_cast<size_t>(channels))
        , m_frames(frames)
    {
    }

    // The largest miss over every recorded channel, each with its own gains.
    double WorstMiss() const
    {
        double worst = 0.0;
        for (size_t out = 0; out < static_cast<size_t>(m_recording.channels); ++out) {
            const std::vector<double> gains = Gains(out);
            for (size_t frame = 0; frame < m_frames; ++frame)
                worst = std::max(worst, std::abs(Recorded(frame, out) - Blend(frame, gains)));
        }
        return worst;
    }

private:
    double Expected(size_t frame, size_t channel) const { return m_expected[frame * m_channels + channel] / 32768.0; }
    double Recorded(size_t frame, size_t channel) const
    {
        const size_t at = (m_start + frame) * static_cast<size_t>(m_recording.channels) + channel;
        // Beyond the recording's end counts as silence, so sound cut short shows as a miss.
        return at < m_recording.samples.size() ? m_recording.samples[at] / 32768.0 : 0.0;
    }
    double Blend(size_t frame, const std::vector<double>& gains) const
    {
        double sum = 0.0;
        for (size_t k = 0; k < m_channels; ++k)
            sum += gains[k] * Expected(frame, k);
        return sum;
    }

    // Solves the normal equations by elimination; a silent channel gets 0.
    std::vector<double> Gains(size_t out) const
    {
        const size_t n = m_channels;
        // One row per expected channel, with the right-hand side in column n. With a single
        // channel the gain is sum(E * R) / sum(E * E): 0.5 recorded as 0.25 gives 0.5.
        std::vector<std::vector<double>> rows(n, std::vector<double>(n + 1, 0.0));
        for (size_t frame = 0; frame < m_frames; ++frame) {
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < n; ++j)
                    rows[i][j] += Expected(frame, i) * Expected(frame, j);
                rows[i][n] += Expected(frame, i) * Recorded(frame, out);
            }
        }
        std::vector<double> gains(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            for (size_t below = i + 1; below < n; ++below) {
                if (rows[i][i] == 0.0)
                    break;
                const double factor = rows[below][i] / rows[i][i];
                for (size_t j = i; j <= n; ++j)
                    rows[below][j] -= factor * rows[i][j];
            }
        }
        // Works from the last row up, since each gain needs those after it.
        for (size_t i = n; i-- > 0;) {
            double rest = rows[i][n];
            for (size_t j = i + 1; j < n; ++j)
                rest -= rows[i][j] * gains[j];
            gains[i] = rows[i][i] == 0.0 ? 0.0 : rest / rows[i][i];
        }
        return gains;
    }

    const Recording& m_recording;
    size_t m_start;
    std::span<const int16_t> m_expected;
    size_t m_channels;
    size_t m_frames;
};

// How far before the first loud frame the sound may begin: its opening
// frames can be quieter than the threshold.
constexpr size_t kLeadIn = 512;
// A short window keeps the search cheap, as up to 513 starts are tried.
constexpr size_t kAlignFrames = 2048;

} // namespace

Heard FindHeard(const Recording& recording, std::span<const int16_t> expected, int channels, size_t frames)
{
    const auto [firstLoud, lastLoud] = recording.SoundingSpan();
    Heard best;
    if (channels <= 0 || firstLoud == lastLoud || expected.size() < frames * static_cast<size_t>(channels))
        return best;
    const size_t window = std::min(frames, kAlignFrames);
    // A first loud frame of 1000 tries 488 to 1000; one of 300 starts from 0, as the subtraction
    // would wrap.
    for (size_t start = firstLoud > kLeadIn ? firstLoud - kLeadIn : 0; start <= firstLoud; ++start) {
        const double miss = ChannelFit(recording, start, expected, channels, window).WorstMiss();
        if (miss < best.worstMiss)
            best = {start, miss};
    }
    // The window says nothing about later frames, so the miss reported comes from the whole
    // stretch.
    best.worstMiss = ChannelFit(recording, best.start, expected, channels, frames).WorstMiss();
    return best;
}

} // namespace tarnwick
