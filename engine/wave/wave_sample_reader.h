#pragma once

#include "engine/wave/wave_layout.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace tarnwick {

// The samples of a WAV file's data, read in blocks that end at multiples of
// kFramesPerRead frames, each block de-interleaved into the Vorbis channel order and scaled
// to -1..1. A trailing partial frame is never read.
class WaveSampleReader {
public:
    static constexpr int kFramesPerRead = 1024;
    static constexpr int kReadFailed = -1;

    // The layout has at least one channel. The file stays the caller's and
    // must outlive the reader.
    WaveSampleReader(std::FILE* input, const WaveLayout& layout);

    // Whole frames in the data.
    int64_t FrameCount() const;

    // Goes to a frame of the data; false when the file cannot go there.
    bool Seek(int64_t frame);

    // Fills one array per channel with the next frames: their number, 0 at
    // the end of the data, kReadFailed when the file could not be read.
    int Read(float* const* channels);

    // The system's reason (errno) for the last Seek or Read that failed.
    int Error() const { return m_error; }

private:
    std::FILE* m_input;
    WaveLayout m_layout;
    std::size_t m_frameBytes;
    std::vector<int> m_sourceChannel;
    std::vector<unsigned char> m_buffer;
    int64_t m_remaining = 0;
    // The next frame to read.
    int64_t m_frame = 0;
    int m_error = 0;
};

} // namespace tarnwick
