#pragma once

#include "engine/vorbis/quality.h"

#include <string>

namespace tarnwick {

// Texts are read through a buffer of this many characters, terminator
// included: the platform's path limit, so any folder the box can hold
// survives a save and a load.
constexpr int kSettingsTextSize = 4096;

// The five options of the main dialog that persist between runs, then the
// options beyond the design (0 or 1, off where the file has none).
struct Settings {
    int enableSub = 1;
    int enablePath = 1;
    std::string path;
    std::string addString;
    int quality = kQualitySliderDefault;
    int keepTags = 0;
    int keepTree = 0;
    int skipExisting = 0;

    bool operator==(const Settings&) const = default;
};

// The settings in the file at iniPath; the defaults for what is missing,
// all of them when the file cannot be read.
Settings LoadSettings(const std::string& iniPath);

// Replaces the file at iniPath by the section and the keys, in their fixed
// order. False when nothing could be saved (the file is kept then).
bool SaveSettings(const std::string& iniPath, const Settings& settings);

} // namespace tarnwick
