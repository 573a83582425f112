#include "playback/channel_layout.h"

#include <array>
#include <cstring>
#include <span>

namespace tarnwick {

namespace {

constexpr uint8_t kSilent = 0xFF;

// For each OpenAL channel slot, the Vorbis channel that feeds it.
// Vorbis  3: FL C FR                 OpenAL 5.1: FL FR C - - -
// Vorbis  5: FL C FR BL BR           OpenAL 5.1: FL FR C - BL BR
// Vorbis  6: FL C FR BL BR LFE       OpenAL 5.1: FL FR C LFE BL BR
// Vorbis  7: FL C FR SL SR BC LFE    OpenAL 6.1: FL FR C LFE BC SL SR
// Vorbis  8: FL C FR SL SR BL BR LFE OpenAL 7.1: FL FR C LFE BL BR SL SR
constexpr std::array<uint8_t, 6> k30 {0, 2, 1, kSilent, kSilent, kSilent};
constexpr std::array<uint8_t, 6> k50 {0, 2, 1, kSilent, 3, 4};
constexpr std::array<uint8_t, 6> k51 {0, 2, 1, 5, 3, 4};
constexpr std::array<uint8_t, 7> k61 {0, 2, 1, 6, 5, 3, 4};
constexpr std::array<uint8_t, 8> k71 {0, 2, 1, 7, 5, 6, 3, 4};
constexpr size_t kMaxChannels = 8;

std::span<const uint8_t> SlotSources(uint16_t channels)
{
    switch (channels) {
    case 3:
        return k30;
    case 5:
        return k50;
    case 6:
        return k51;
    case 7:
        return k61;
    case 8:
        return k71;
    default:
        return {};
    }
}

} // namespace

uint16_t OpenALChannels(uint16_t vorbisChannels)
{
    const std::span<const uint8_t> sources = SlotSources(vorbisChannels);
    return sources.empty() ? vorbisChannels : static_cast<uint16_t>(sources.size());
}

void MoveVorbisToOpenAL(uint8_t* samples, size_t frames, uint16_t channels)
{
    const std::span<const uint8_t> sources = SlotSources(channels);
    if (sources.empty())
        return;
    const size_t decodedBytes = channels * sizeof(int16_t);
    const size_t playedBytes = sources.size() * sizeof(int16_t);
    std::array<int16_t, kMaxChannels> frame;
    // Last frame first: a widened frame then only covers frames already moved.
    for (size_t index = frames; index-- > 0;) {
        std::memcpy(frame.data(), samples + index * decodedBytes, decodedBytes);
        uint8_t* at = samples + index * playedBytes;
        for (size_t slot = 0; slot < sources.size(); ++slot) {
            const int16_t sample = sources[slot] == kSilent ? int16_t {0} : frame[sources[slot]];
            std::memcpy(at + slot * sizeof(int16_t), &sample, sizeof(int16_t));
        }
    }
}

} // namespace tarnwick
