/*
 * Converts a slider position to a quality and derives the bitrate from that same value, so both
 * numbers shown agree.
 */
#include "ui/quality_text.h"

#include <cstdio>

#include "engine/nominal_bitrate.h"
#include "engine/quality.h"

namespace tarnwick {

std::string QualityText(int sliderPosition)
{
    const float quality = QualityOfSliderPosition(sliderPosition);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%d Kpbs)", static_cast<double>(quality), NominalBitrateKbps(quality));
    return text;
}

} // namespace tarnwick
