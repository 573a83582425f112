#include "playback/audio_source.h"

#include "fuzz/fuzz_input_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarnwick {

namespace {

// A fuzzed length can claim up to 2 GiB; decoding is what is under test,
// not the allocator.
constexpr size_t kMaxRegion = 16u << 20;

} // namespace

} // namespace tarnwick

// libvorbisfile 1.3.7 drops an 8-byte block of its own when ov_open_callbacks
// gives up on some malformed headers (the decoder is already cleared then).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tarnwick;
    const FuzzInputFile input(data, size);
    CAudioSource source;
    if (!source.Open(input.path()))
        return 0;
    std::vector<uint8_t> region(std::min(static_cast<size_t>(source.GetLength()), kMaxRegion));
    source.Read(region.data(), region.size());
    // A second Read resumes where the first one stopped.
    std::vector<uint8_t> more(4097);
    source.Read(more.data(), more.size());
    return 0;
}
