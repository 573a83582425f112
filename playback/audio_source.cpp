#include "playback/audio_source.h"

#include "playback/regular_file.h"

#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace tarnwick {

namespace {

constexpr size_t kChunkBytes = 4096;
constexpr int kBytesPerSample = 2;
// The record's size as sound devices count it: packed, without padding.
constexpr uint16_t kWaveFormatBytes = 18;

bool BeginsWithOggS(const std::string& path)
{
    const RegularFile file = OpenRegularFile(path);
    if (!file)
        return false;
    std::array<char, 4> magic{};
    const size_t got = std::fread(magic.data(), 1, magic.size(), file.get());
    return got == magic.size() && std::memcmp(magic.data(), "OggS", magic.size()) == 0;
}

} // namespace

const ov_callbacks CAudioSource::kCallbacks = {
    &CAudioSource::ReadCallback,
    &CAudioSource::SeekCallback,
    &CAudioSource::CloseCallback,
    &CAudioSource::TellCallback,
};

size_t CAudioSource::ReadCallback(void* buffer, size_t size, size_t count, void* source)
{
    auto* self = static_cast<CAudioSource*>(source);
    if (!self || !self->m_file)
        return 0;
    return std::fread(buffer, size, count, self->m_file.get());
}

int CAudioSource::SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto* self = static_cast<CAudioSource*>(source);
    if (!self || !self->m_file)
        return -1;
    static_assert(sizeof(off_t) >= sizeof(ogg_int64_t), "files past 2 GiB need a 64-bit off_t");
    return fseeko(self->m_file.get(), static_cast<off_t>(offset), whence);
}

int CAudioSource::CloseCallback(void* source)
{
    auto* self = static_cast<CAudioSource*>(source);
    if (!self || !self->m_file)
        return EOF;
    self->m_file.reset();
    return 0;
}

long CAudioSource::TellCallback(void* source)
{
    auto* self = static_cast<CAudioSource*>(source);
    if (!self || !self->m_file)
        return -1;
    return static_cast<long>(ftello(self->m_file.get()));
}

bool CAudioSource::OpenDecoder(OggVorbis_File& decoder, const std::string& path)
{
    m_file = OpenRegularFile(path);
    if (!m_file)
        return false;
    if (ov_open_callbacks(this, &decoder, nullptr, 0, kCallbacks) != 0) {
        // A refused stream is left to the caller to close.
        CloseCallback(this);
        return false;
    }
    return true;
}

bool CAudioSource::FillFormat(const vorbis_info& info)
{
    const long channels = info.channels;
    const long rate = info.rate;
    // Block size and bytes per second must fit their 16- and 32-bit fields.
    const long maxChannels = std::numeric_limits<uint16_t>::max() / kBytesPerSample;
    if (channels < 1 || channels > maxChannels || rate < 1)
        return false;
    const uint64_t blockAlign = static_cast<uint64_t>(channels) * kBytesPerSample;
    if (static_cast<uint64_t>(rate) * blockAlign > std::numeric_limits<uint32_t>::max())
        return false;

    m_format.wFormatTag = WAVE_FORMAT_PCM;
    m_format.nChannels = static_cast<uint16_t>(channels);
    m_format.nSamplesPerSec = static_cast<uint32_t>(rate);
    m_format.nAvgBytesPerSec = static_cast<uint32_t>(rate * blockAlign);
    m_format.nBlockAlign = static_cast<uint16_t>(blockAlign);
    m_format.wBitsPerSample = 8 * kBytesPerSample;
    m_format.cbSize = kWaveFormatBytes;
    return true;
}

bool CAudioSource::Open(const std::string& path)
{
    m_path.clear();
    m_format = WaveFormat{};
    m_length = 0;
    m_isOgg = BeginsWithOggS(path);
    if (!m_isOgg)
        return false;

    OggVorbis_File decoder;
    if (!OpenDecoder(decoder, path))
        return false;

    // The length is counted in whole sample frames, so it never splits one
    // and never wraps: a sound too long for it is refused.
    bool usable = false;
    const vorbis_info* info = ov_info(&decoder, -1);
    if (info && FillFormat(*info)) {
        const ogg_int64_t frames = ov_pcm_total(&decoder, -1);
        const ogg_int64_t maxFrames = std::numeric_limits<int32_t>::max() / m_format.nBlockAlign;
        if (frames >= 0 && frames <= maxFrames) {
            m_length = static_cast<int32_t>(frames * m_format.nBlockAlign);
            usable = true;
        }
    }
    ov_clear(&decoder);
    if (!usable) {
        m_format = WaveFormat{};
        m_length = 0;
        return false;
    }

    m_path = path;
    m_position = 0;
    m_delivered = 0;
    m_carry = 0;
    return true;
}

const WaveFormat* CAudioSource::GetFormat() const
{
    return m_isOgg ? &m_format : nullptr;
}

int32_t CAudioSource::GetLength() const
{
    return m_isOgg ? m_length : 0;
}

size_t CAudioSource::Read(void* region, size_t size)
{
    if (m_path.empty())
        return 0;
    OggVorbis_File decoder;
    if (!OpenDecoder(decoder, m_path)) {
        m_position = 0;
        return 0;
    }
    // Also needed at 0: freshly opened, libvorbisfile may start a chained
    // file past its first link.
    ov_pcm_seek(&decoder, m_position);
    const size_t decoded = Decode(decoder, static_cast<uint8_t*>(region), size);
    ov_clear(&decoder);
    return decoded;
}

size_t CAudioSource::Decode(OggVorbis_File& decoder, uint8_t* region, size_t size)
{
    std::array<char, kChunkBytes> chunk;
    size_t filled = 0;
    while (filled < size) {
        m_position = ov_pcm_tell(&decoder);
        int link = 0;
        long got = ov_read(&decoder, chunk.data(), static_cast<int>(chunk.size()), 0, kBytesPerSample, 1, &link);
        // A later link with another channel count would scramble the frames
        // of the opened layout, so the sound ends where that link begins.
        const vorbis_info* linkInfo = got > 0 ? ov_info(&decoder, link) : nullptr;
        if (got > 0 && (!linkInfo || linkInfo->channels != m_format.nChannels))
            got = 0;
        if (got <= 0) {
            std::memset(region + filled, 0, size - filled);
            m_position = 0;
            break;
        }

        const size_t chunkBytes = static_cast<size_t>(got);
        const size_t dropped = std::min(static_cast<size_t>(m_carry), chunkBytes);
        const size_t fresh = chunkBytes - dropped;
        const size_t copied = std::min(fresh, size - filled);
        std::memcpy(region + filled, chunk.data() + dropped, copied);
        filled += copied;
        m_delivered += static_cast<int64_t>(copied);
        if (copied == fresh) {
            m_position = ov_pcm_tell(&decoder);
            m_carry -= static_cast<int32_t>(dropped);
        } else {
            // A following Read decodes this chunk again and skips what
            // this one already placed.
            m_carry = static_cast<int32_t>(dropped + copied);
        }

        if (m_delivered >= m_length) {
            m_delivered = 0;
            m_position = 0;
            m_carry = 0;
            ov_pcm_seek(&decoder, 0);
        }
    }
    return filled;
}

} // namespace tarnwick
