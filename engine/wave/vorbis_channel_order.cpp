#include "engine/wave/vorbis_channel_order.h"

#include <algorithm>
#include <numeric>

namespace tarnwick {

std::vector<int> WaveChannelForVorbisChannel(int channelCount)
{
    switch (channelCount) {
    case 3: // L C R  <-  L R C
        return {0, 2, 1};
    case 5: // FL C FR BL BR  <-  FL FR FC BL BR
        return {0, 2, 1, 3, 4};
    case 6: // FL C FR BL BR LFE  <-  FL FR FC LFE BL BR
        return {0, 2, 1, 4, 5, 3};
    case 7: // FL C FR SL SR BC LFE  <-  FL FR FC LFE BC SL SR
        return {0, 2, 1, 5, 6, 4, 3};
    case 8: // FL C FR SL SR BL BR LFE  <-  FL FR FC LFE BL BR SL SR
        return {0, 2, 1, 6, 7, 4, 5, 3};
    default: // mono, stereo and quad (FL FR BL BR) agree; above eight, as is
        std::vector<int> identity(static_cast<size_t>(std::max(channelCount, 0)));
        std::iota(identity.begin(), identity.end(), 0);
        return identity;
    }
}

} // namespace tarnwick
