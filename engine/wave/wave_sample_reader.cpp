#include "engine/wave/wave_sample_reader.h"

#include "engine/wave/vorbis_channel_order.h"

#include <algorithm>
#include <cerrno>

namespace tarnwick {

namespace {

constexpr int kBytesPerSample = 2;
constexpr float kSampleScale = 1.0f / 32768.0f;

} // namespace

WaveSampleReader::WaveSampleReader(std::FILE* input, const WaveLayout& layout)
    : m_input(input)
    , m_layout(layout)
    , m_frameBytes(static_cast<std::size_t>(layout.header.nChannels) * kBytesPerSample)
    , m_sourceChannel(WaveChannelForVorbisChannel(layout.header.nChannels))
    , m_buffer(m_frameBytes * kFramesPerRead)
{
}

int64_t WaveSampleReader::FrameCount() const
{
    return m_layout.dataLength / static_cast<int64_t>(m_frameBytes);
}

bool WaveSampleReader::Seek(int64_t frame)
{
    const int64_t offset = frame * static_cast<int64_t>(m_frameBytes);
    m_remaining = m_layout.dataLength - offset;
    m_frame = frame;
    if (fseeko(m_input, m_layout.dataOffset + offset, SEEK_SET) == 0)
        return true;
    m_error = errno;
    return false;
}

int WaveSampleReader::Read(float* const* channels)
{
    // Reads end where reads from the first frame end, so that an encoder
    // started at any frame is handed the samples in the same blocks as the
    // one from the start from there on, and its analysis runs in step.
    const int64_t toBoundary = (kFramesPerRead - m_frame % kFramesPerRead) * static_cast<int64_t>(m_frameBytes);
    const std::size_t wanted = static_cast<std::size_t>(std::min(std::max<int64_t>(m_remaining, 0), toBoundary));
    const std::size_t got = wanted == 0 ? 0 : std::fread(m_buffer.data(), 1, wanted, m_input);
    if (got < wanted && std::ferror(m_input)) {
        m_error = errno;
        return kReadFailed;
    }
    m_remaining -= static_cast<int64_t>(got);
    const int frames = static_cast<int>(got / m_frameBytes);
    m_frame += frames;
    for (std::size_t c = 0; c < m_sourceChannel.size() && frames > 0; ++c) {
        float* out = channels[c];
        const unsigned char* in = m_buffer.data() + m_sourceChannel[c] * kBytesPerSample;
        for (int i = 0; i < frames; ++i, in += m_frameBytes)
            out[i] = static_cast<float>(static_cast<int16_t>(in[0] | (in[1] << 8))) * kSampleScale;
    }
    return frames;
}

} // namespace tarnwick
