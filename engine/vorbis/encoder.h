#pragma once

#include "engine/base/message_box_service.h"
#include "engine/files/regular_file.h"
#include "engine/vorbis/encode_progress.h"

#include <stop_token>
#include <string>

namespace tarnwick {

// Converts one 16-bit PCM WAV file into an Ogg Vorbis file at the given VBR
// quality (-0.1 to 1.0). Every failure is shown through messages before
// false is returned; an existing output is then left as it was. Several
// calls may run at once on different threads. Once stop is requested the
// encode gives up within one read: false, no message, no output written.
// progress, when given, follows the frames written.
bool EncodeFile(const std::string& inputPath, const std::string& outputPath, float quality, MessageBoxService& messages,
                std::stop_token stop = {}, EncodeProgress* progress = nullptr);

// The same for an input already open, named inputPath in messages; any
// stream will do, so that a test can hand in one whose reads fail.
bool EncodeOpenFile(FilePtr input, const std::string& inputPath, const std::string& outputPath, float quality,
                    MessageBoxService& messages, std::stop_token stop = {}, EncodeProgress* progress = nullptr);

} // namespace tarnwick
