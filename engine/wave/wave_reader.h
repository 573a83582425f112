#pragma once

#include "engine/wave/wave_header.h"
#include "engine/wave/wave_layout.h"

#include <cstdio>
#include <optional>
#include <string>

namespace tarnwick {

// The size of the common WAV header; the list's "Size" counts from here.
inline constexpr int64_t kCommonWaveHeaderSize = 44;

// Reads the 44-byte common header from the start of the file and takes the
// format fields at offsets 20 to 35. Bytes past the end of a shorter file
// count as zero. dataSize is left at 0.
WaveHeader ReadWaveHeader(std::FILE* file);

// For files that are not a walkable RIFF/WAVE structure: scans the first 60
// bytes in steps of two for "da" and leaves the file after the 8-byte chunk
// header found there, at offset 60 when nothing matched, or at the end of a
// shorter file.
void SeekWaveData(std::FILE* file);

// The format and sample data of an open WAV file: from its chunks when they
// can be walked, otherwise from the fixed offsets and SeekWaveData. dataSize
// is the file length minus 44, and 0 for a shorter file. Nothing when a read
// fails (an error, not the end of the file): a header not read is never
// guessed at.
std::optional<WaveLayout> ReadWaveLayout(std::FILE* file);

// The format facts of the WAV file at path, as the file list shows them;
// nothing when the path is not a regular file that can be opened. A file
// whose reading fails shows zeros: its conversion reports the failure.
std::optional<WaveHeader> ProbeWaveFile(const std::string& path);

} // namespace tarnwick
