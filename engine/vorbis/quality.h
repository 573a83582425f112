#pragma once

#include <cmath>

namespace tarnwick {

// The quality slider runs from 0 to 110; position p encodes at Vorbis
// quality (p - 10) / 100, from -0.1 to 1.0.
inline constexpr int kQualitySliderMin = 0;
inline constexpr int kQualitySliderMax = 110;
inline constexpr int kQualitySliderDefault = 50;
// The position of quality 0 and the positions per unit of quality.
inline constexpr int kQualitySliderZero = 10;
inline constexpr int kQualitySliderScale = 100;

// The quality a position stands for, in double precision: the bounds of the
// quality a user may type ("-0.1" and "1.0" parse to the very bounds).
inline constexpr double ExactQualityOfSliderPosition(int position)
{
    return static_cast<double>(position - kQualitySliderZero) / kQualitySliderScale;
}

// Computed in single precision, exactly as the slider's value is, so that
// every front end hands the encoder the same float for the same position.
inline float QualityOfSliderPosition(int position)
{
    return static_cast<float>(position - kQualitySliderZero) * (1.0f / kQualitySliderScale);
}

// The slider position nearest to a quality value.
inline int SliderPositionOfQuality(double quality)
{
    return static_cast<int>(std::lround(quality * kQualitySliderScale)) + kQualitySliderZero;
}

} // namespace tarnwick
