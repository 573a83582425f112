/*
 * Gives arbitrary bytes to ProbeWaveFile and ReadWaveLayout through one in-memory file and aborts
 * when either has no result, when they disagree on the format, or when the layout reaches outside
 * the file.
 */
#include "engine/files/regular_file.h"
#include "engine/wave/wave_reader.h"
#include "fuzz/fuzz_input_file.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace tarnwick;
    const FuzzInputFile input(data, size);
    const std::optional<WaveHeader> probed = ProbeWaveFile(input.path());
    FilePtr file = OpenRegularFileForReading(input.path());
    if (!probed || !file)
        std::abort();
    // A file in memory never fails to read.
    const std::optional<WaveLayout> readLayout = ReadWaveLayout(file.get());
    if (!readLayout)
        std::abort();
    const WaveLayout& layout = *readLayout;
    const auto length = static_cast<int64_t>(size);
    const bool samplesInsideFile =
        layout.dataOffset >= 0 && layout.dataLength >= 0 && layout.dataOffset + layout.dataLength <= length;
    const bool sameFormatAsProbe = probed->nChannels == layout.header.nChannels
        && probed->nSamplesPerSec == layout.header.nSamplesPerSec
        && probed->wBitsPerSample == layout.header.wBitsPerSample;
    // Derived from the file's length alone, not from a size field in it; a file shorter than the
    // common header expects 0 instead of a negative size.
    const int64_t listedSize = std::max<int64_t>(0, length - kCommonWaveHeaderSize);
    if (!samplesInsideFile || !sameFormatAsProbe || layout.header.dataSize != listedSize)
        std::abort();
    return 0;
}
