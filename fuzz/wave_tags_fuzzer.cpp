// Reads a WAV file's description (its LIST/INFO and ID3v2 tags through
// TagLib, its sampler's loop) the way the encode does with the option on.
// Whatever the bytes, the reading ends, and what it gives is what the
// output's header may carry: a loop inside the sound, field names a Vorbis
// comment can hold, values of valid UTF-8, none empty.
#include "engine/base/text_encoding.h"
#include "engine/files/regular_file.h"
#include "engine/tags/wave_description.h"
#include "engine/wave/wave_reader.h"
#include "engine/wave/wave_sample_reader.h"
#include "fuzz/fuzz_input_file.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace tarnwick;
    const FuzzInputFile input(data, size);
    const FilePtr file = OpenRegularFileForReading(input.path());
    if (!file)
        std::abort();
    // The encode reads the description only of an input it takes.
    const std::optional<WaveLayout> layout = ReadWaveLayout(file.get());
    if (!layout || layout->header.wBitsPerSample != 16 || layout->header.nChannels == 0)
        return 0;
    const int64_t frames = WaveSampleReader(file.get(), *layout).FrameCount();
    const WaveDescription description = ReadWaveDescription(file.get(), *layout, frames);
    if (description.loop
        && (description.loop->start < 0 || description.loop->length < 1
            || description.loop->start + description.loop->length > frames))
        std::abort();
    for (const Comment& tag : description.tags) {
        const bool nameFits = !tag.name.empty()
            && std::all_of(tag.name.begin(), tag.name.end(), [](char c) { return c >= 0x20 && c <= 0x7D && c != '='; });
        if (!nameFits || tag.value.empty() || !IsValidUtf8(tag.value) || tag.value.find('\0') != std::string::npos)
            std::abort();
    }
    return 0;
}
