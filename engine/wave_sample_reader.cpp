/*
 * Turns interleaved 16-bit WAV samples into one float array per Vorbis channel. Seek places the
 * file and sets remaining_, which Read counts down so that it stops where the data ends.
 */
#include "engine/wave_sample_reader.h"

#include "engine/vorbis_channel_order.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kBytesPerSample = 2;
// Maps -32768 to -1 and 32767 to just under 1.
constexpr float kSampleScale = 1.0f / 32768.0f;

} // namespace

WaveSampleReader::WaveSampleReader(std::FILE* input, const WaveLayout& layout)
    : input_(input)
    , layout_(layout)
    , frameBytes_(static_cast<std::size_t>(layout.header.nChannels) * kBytesPerSample)
    , sourceChannel_(WaveChannelForVorbisChannel(layout.header.nChannels))
    , buffer_(frameBytes_ * kFramesPerRead)
{
}

int64_t WaveSampleReader::FrameCount() const
{
    return layout_.dataLength / static_cast<int64_t>(frameBytes_);
}

bool WaveSampleReader::Seek(int64_t frame)
{
    const int64_t offset = frame * static_cast<int64_t>(frameBytes_);
    // Negative for a frame past the data; Read clamps that to 0 and returns no frames.
    remaining_ = layout_.dataLength - offset;
    if (fseeko(input_, layout_.dataOffset + offset, SEEK_SET) == 0)
        return true;
    error_ = errno;
    return false;
}

int WaveSampleReader::Read(float* const* channels)
{
    const std::size_t wanted = static_cast<std::size_t>(std::min<int64_t>(std::max<int64_t>(remaining_, 0), buffer_.size()));
    const std::size_t got = wanted == 0 ? 0 : std::fread(buffer_.data(), 1, wanted, input_);
    // A short read without the error indicator is the end of the file, and what was read still
    // counts.
    if (got < wanted && std::ferror(input_)) {
        error_ = errno;
        return kReadFailed;
    }
    remaining_ -= static_cast<int64_t>(got);
    // Drops a partial frame: in stereo, 10 bytes give 2 frames of 4 bytes.
    const int frames = static_cast<int>(got / frameBytes_);
    for (std::size_t c = 0; c < sourceChannel_.size() && frames > 0; ++c) {
        float* out = channels[c];
        // In 5.1, Vorbis channel 1 (centre) takes WAV channel 2, so it starts at byte 4.
        const unsigned char* in = buffer_.data() + sourceChannel_[c] * kBytesPerSample;
        for (int i = 0; i < frames; ++i, in += frameBytes_)
            out[i] = static_cast<float>(static_cast<int16_t>(in[0] | (in[1] << 8))) * kSampleScale;
    }
    return frames;
}
