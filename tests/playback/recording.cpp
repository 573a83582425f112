#include "tests/playback/recording.h"

#include "tests/support/file_bytes.h"
#include "tests/support/pcm_signals.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

namespace tarnwick {

namespace {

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
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size() && Le16(bytes, body + 14) == 16) {
            channels = Le16(bytes, body + 2);
            recording.rate = static_cast<int>(Le32(bytes, body + 4));
        } else if (id == "data" && channels > 0) {
            const size_t available = std::min(size, bytes.size() - body);
            recording.samples.resize(available / sizeof(int16_t));
            // A recording just opened has no samples yet.
            if (!recording.samples.empty())
                std::memcpy(recording.samples.data(), bytes.data() + body, recording.samples.size() * sizeof(int16_t));
            recording.channels = channels;
            break;
        }
        at = body + size + (size & 1);
    }
    return recording;
}

std::vector<float> Recording::Channel(int channel, size_t from, size_t to) const
{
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
    return first < last ? std::pair{first, last} : std::pair{size_t{0}, size_t{0}};
}

double Recording::SoundingSeconds() const
{
    const auto [first, last] = SoundingSpan();
    return Seconds(last - first);
}

double Recording::SilentTailSeconds() const
{
    return Seconds(Frames() - SoundingSpan().second);
}

} // namespace tarnwick
