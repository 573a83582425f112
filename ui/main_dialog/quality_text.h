#pragma once

#include <string>

namespace tarnwick {

// The quality slider's text for a position: the Vorbis quality with two
// decimals and the encoder's nominal bitrate at that quality
// (NominalBitrateKbps), e.g. "0.40 (128 Kpbs)" ("kbps" in English).
std::string QualityText(int sliderPosition);

} // namespace tarnwick
