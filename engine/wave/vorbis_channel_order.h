#pragma once

#include <vector>

namespace tarnwick {

// For each channel of the Vorbis stream, the index of the WAV channel that
// feeds it. WAV files order their channels FL FR FC LFE BL BR (SL SR); the
// Vorbis I specification fixes its own order for one to eight channels
// (5.1 is FL C FR BL BR LFE). Beyond eight the order is kept.
std::vector<int> WaveChannelForVorbisChannel(int channelCount);

} // namespace tarnwick
