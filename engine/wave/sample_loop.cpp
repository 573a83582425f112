#include "engine/wave/sample_loop.h"

#include "engine/base/little_endian.h"

namespace tarnwick {

namespace {

// The sampler's fields before its loops, then each loop: cue point id,
// type, start, end, fraction and play count, 32 bits each.
constexpr int64_t kSamplerFieldsSize = 36;
constexpr int64_t kLoopCountOffset = 28;
constexpr int64_t kLoopSize = 24;
constexpr int64_t kLoopStartOffset = 8;
constexpr int64_t kLoopEndOffset = 12;

} // namespace

std::optional<SampleLoop> ReadSampleLoop(std::FILE* file, const ChunkSpan& sampler, int64_t frames)
{
    unsigned char bytes[kSamplerFieldsSize + kLoopSize];
    if (sampler.size < static_cast<int64_t>(sizeof bytes) || !ReadBytesAt(file, sampler.body, bytes, sizeof bytes))
        return std::nullopt;
    if (ReadLittleEndian32(bytes + kLoopCountOffset) == 0)
        return std::nullopt;
    const int64_t start = ReadLittleEndian32(bytes + kSamplerFieldsSize + kLoopStartOffset);
    const int64_t end = ReadLittleEndian32(bytes + kSamplerFieldsSize + kLoopEndOffset);
    if (start > end || end >= frames)
        return std::nullopt;
    return SampleLoop {start, end - start + 1};
}

} // namespace tarnwick
