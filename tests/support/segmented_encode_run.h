#pragma once

#include "engine/segments/segmented_file_encode.h"

#include <cstddef>
#include <stop_token>
#include <string>

namespace tarnwick {

struct SegmentedOutcome {
    bool converted = false;
    std::size_t segments = 0;
    int takeOvers = 0;
};

// Runs every helping unit the encode hands out before each of its own
// units, on this thread: every segment is then encoded by an encoder of its
// own and spliced in, the most splicing the input allows.
SegmentedOutcome EncodeWithEveryHelp(SegmentedFileEncode& encode, MessageBoxService& messages,
                                     std::stop_token stop = {});

// A whole segmented encode of input into output, cut as parameters say.
SegmentedOutcome EncodeSegmented(const std::string& input, const std::string& output, float quality,
                                 const SegmentParameters& parameters, MessageBoxService& messages,
                                 std::stop_token stop = {}, OutputOptions options = {});

} // namespace tarnwick
