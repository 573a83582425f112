#pragma once

#include <string>

// The quality slider's text for a position: the Vorbis quality with two
// decimals and the encoder's nominal bitrate for a stereo 44.1 kHz source
// at that quality, e.g. "0.40 (128 Kpbs)"; 0 Kpbs when the encoder refuses
// the quality.
std::string QualityText(int sliderPosition);
