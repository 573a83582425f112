#pragma once

#include "engine/message_box.h"
#include "engine/segmented_file_encode.h"

#include <stop_token>
#include <string>

// Runs the units of one segmented encode on `threads` worker threads and
// writes its segments in order on the calling thread. Returns once every
// unit has returned; the encode's Finish tells how it ended.
void RunSegmentedEncode(SegmentedFileEncode& encode, unsigned threads, std::stop_token stop);

// The segment parameters for an input with this layout and frame count,
// encoded at nominalBitrate (0 or less when not known) by `threads`
// encoders at once.
SegmentParameters DefaultSegmentParameters(const WaveLayout& layout, int64_t inputFrames, long nominalBitrate,
                                           unsigned threads);

// EncodeFile on `threads` threads at once: the same output file (its serial
// number aside), the same messages. A stop ends it early without a message
// and without an output.
bool EncodeFileSegmented(const std::string& inputPath, const std::string& outputPath, float quality,
                         MessageBoxService& messages, unsigned threads, std::stop_token stop = {});
