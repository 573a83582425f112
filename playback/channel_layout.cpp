#include "channel_layout.h"

#include <array>
#include <cstring>
#include <span>

namespace {

// For each OpenAL channel slot, the Vorbis channel that feeds it.
// Vorbis  6: FL C FR BL BR LFE        OpenAL 5.1: FL FR C LFE BL BR
// Vorbis  7: FL C FR SL SR BC LFE     OpenAL 6.1: FL FR C LFE BC SL SR
// Vorbis  8: FL C FR SL SR BL BR LFE  OpenAL 7.1: FL FR C LFE BL BR SL SR
constexpr std::array<uint8_t, 6> k51{0, 2, 1, 5, 3, 4};
constexpr std::array<uint8_t, 7> k61{0, 2, 1, 6, 5, 3, 4};
constexpr std::array<uint8_t, 8> k71{0, 2, 1, 7, 5, 6, 3, 4};
constexpr size_t kMaxChannels = 8;

std::span<const uint8_t> SlotSources(uint16_t channels)
{
    switch (channels) {
    case 6: return k51;
    case 7: return k61;
    case 8: return k71;
    default: return {};
    }
}

} // namespace

void ReorderVorbisToOpenAL(uint8_t* samples, size_t bytes, uint16_t channels)
{
    const std::span<const uint8_t> sources = SlotSources(channels);
    if (sources.empty())
        return;
    const size_t frameBytes = sources.size() * sizeof(int16_t);
    std::array<int16_t, kMaxChannels> frame;
    for (size_t offset = 0; offset + frameBytes <= bytes; offset += frameBytes) {
        uint8_t* at = samples + offset;
        std::memcpy(frame.data(), at, frameBytes);
        for (size_t slot = 0; slot < sources.size(); ++slot)
            std::memcpy(at + slot * sizeof(int16_t), &frame[sources[slot]], sizeof(int16_t));
    }
}
