#include "ui/quality_text.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

#include "engine/quality.h"

namespace {

constexpr int kReferenceChannels = 2;
constexpr long kReferenceRate = 44100;

int NominalKbps(float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    const int result = vorbis_encode_init_vbr(&info, kReferenceChannels, kReferenceRate, quality);
    const int kbps = result == 0 ? static_cast<int>(info.bitrate_nominal / 1000) : 0;
    vorbis_info_clear(&info);
    return kbps;
}

}  // namespace

std::string QualityText(int sliderPosition)
{
    const float quality = QualityOfSliderPosition(sliderPosition);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%d Kpbs)", static_cast<double>(quality), NominalKbps(quality));
    return text;
}
