#include "fuzz/fuzz_input_file.h"
#include "playback/audio_source.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

namespace {

// A fuzzed length can claim hours of sound; a few seconds of it exercise
// the decoding.
constexpr size_t kMaxDecoded = 16u << 20;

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
    // Regions of odd sizes, so reads end inside frames too.
    std::vector<uint8_t> region(65537);
    size_t decoded = 0;
    while (decoded < kMaxDecoded) {
        const size_t got = source.Read(region.data(), region.size());
        if (got == 0)
            break;
        decoded += got;
    }
    // Playing again starts over.
    source.Rewind();
    source.Read(region.data(), 4097);
    return 0;
}
