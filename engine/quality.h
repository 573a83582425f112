#pragma once

#include <cmath>

// The quality slider runs from 0 to 110; position p encodes at Vorbis
// quality (p - 10) / 100, from -0.1 to 1.0.
inline constexpr int kQualitySliderMin = 0;
inline constexpr int kQualitySliderMax = 110;
inline constexpr int kQualitySliderDefault = 50;

// Computed in single precision, exactly as the slider's value is, so that
// every front end hands the encoder the same float for the same position.
inline float QualityOfSliderPosition(int position)
{
    return static_cast<float>(position - 10) * 0.01f;
}

// The slider position nearest to a quality value.
inline int SliderPositionOfQuality(double quality)
{
    return static_cast<int>(std::lround(quality * 100.0)) + 10;
}
