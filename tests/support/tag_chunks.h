#pragma once

#include "tests/support/file_bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

// The bodies of the chunks in which a WAV file describes itself, as the
// tools that write them lay them out, for WavBuilder::Chunk.

// A LIST chunk of the form INFO: each field's id and bytes, each ended by a
// zero byte as Windows writes them (unless terminated is false).
Bytes InfoList(const std::vector<std::pair<std::string, std::string>>& fields, bool terminated = true);

// An ID3v2 tag of version 3 or 4 holding text frames (id, text): UTF-16
// with a byte-order mark for version 3, UTF-8 for version 4. A text of
// several values holds them separated by zero bytes (version 4).
Bytes Id3v2Tag(int version, const std::vector<std::pair<std::string, std::string>>& frames);

// A "smpl" chunk: the sampler's fields and its loops (start and end frames,
// the end inclusive), declaring loopCount loops.
Bytes SamplerChunk(const std::vector<std::pair<uint32_t, uint32_t>>& loops, uint32_t loopCount);
inline Bytes SamplerChunk(const std::vector<std::pair<uint32_t, uint32_t>>& loops)
{
    return SamplerChunk(loops, static_cast<uint32_t>(loops.size()));
}

// The comment header packet of an Ogg Vorbis file, as its bytes lie in the
// stream; empty when the file has none.
std::string CommentHeaderBytes(const std::filesystem::path& path);

} // namespace tarnwick
