#pragma once

#include "engine/base/message_box_service.h"
#include "engine/wave/wave_layout.h"

#include <optional>

namespace tarnwick {

// Why a file refused for its sample depth cannot be converted: it is no
// RIFF/WAVE file, or its samples are not PCM (with the format), or not of
// 16 bits (with their depth).
FileFault DepthRefusalFault(const WaveLayout& layout);

// The channels and rate that the encoder could not be set up for.
FileFault SetupFault(const WaveHeader& header);

// For a file whose data ends before its header says (an interrupted copy or
// recording): how long the sound that is there plays, and how long the
// header promised.
std::optional<FileFault> CutShortNotice(const WaveLayout& layout);

} // namespace tarnwick
