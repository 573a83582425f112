/*
 * Converts a slider position to a quality, then formats it with the bitrate derived from it and a
 * unit looked up through ProgramText.
 */
#include "ui/main_dialog/quality_text.h"

#include "engine/vorbis/nominal_bitrate.h"
#include "engine/vorbis/quality.h"
#include "i18n/program_text.h"

#include <cstdio>

namespace tarnwick {

namespace {

// The program's own spelling; English reads "kbps".
constexpr std::string_view kBitrateUnit = "Kpbs";

} // namespace

std::string QualityText(int sliderPosition)
{
    const float quality = QualityOfSliderPosition(sliderPosition);
    // snprintf cuts longer text at 63 bytes, so the unit's length cannot overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%d %s)", static_cast<double>(quality), NominalBitrateKbps(quality),
                  ProgramText(kBitrateUnit).c_str());
    return text;
}

} // namespace tarnwick
