/*
 * Asks libvorbis for the bitrate by setting up a short-lived vorbis_info without encoding a
 * sample, and clears it whether or not the setup succeeded; the result is rounded down, so 127999
 * bit/s gives 127.
 */
#include "engine/vorbis/nominal_bitrate.h"

#include <vorbis/vorbisenc.h>

namespace tarnwick {

namespace {

constexpr int kReferenceChannels = 2;
constexpr long kReferenceRate = 44100;

} // namespace

int NominalBitrateKbps(float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    const int result = vorbis_encode_init_vbr(&info, kReferenceChannels, kReferenceRate, quality);
    const int kbps = result == 0 ? static_cast<int>(info.bitrate_nominal / 1000) : 0;
    vorbis_info_clear(&info);
    return kbps;
}

} // namespace tarnwick
