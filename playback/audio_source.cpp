#include "playback/audio_source.h"

#include "engine/files/regular_file.h"
#include "playback/loop_comments.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include <sys/types.h>

namespace tarnwick {

namespace {

constexpr int kBytesPerSample = 2;
// The record's size as sound devices count it: packed, without padding.
constexpr uint16_t kWaveFormatBytes = 18;
// libvorbisfile takes a request size of type int.
constexpr size_t kMaxRequest = 1u << 20;

bool BeginsWithOggS(const std::string& path)
{
    const FilePtr file = OpenRegularFileForReading(path);
    if (!file)
        return false;
    std::array<char, 4> magic {};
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

CAudioSource::~CAudioSource()
{
    CloseDecoder();
}

size_t CAudioSource::ReadCallback(void* buffer, size_t size, size_t count, void* source)
{
    auto* self = static_cast<CAudioSource*>(source);
    if (!self || !self->m_file)
        return 0;
    if (self->m_cancel && self->m_cancel->load()) {
        // A read error, not the end: libvorbisfile, seeking back for a last
        // page, would go on forever over a file that seems to end at once.
        errno = ECANCELED;
        return 0;
    }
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

bool CAudioSource::OpenDecoder(const std::string& path)
{
    m_file = OpenRegularFileForReading(path);
    if (!m_file)
        return false;
    if (ov_open_callbacks(this, &m_decoder, nullptr, 0, kCallbacks) != 0) {
        // A refused stream is left to the caller to close.
        CloseCallback(this);
        return false;
    }
    m_decoding = true;
    return true;
}

void CAudioSource::CloseDecoder()
{
    if (m_decoding)
        ov_clear(&m_decoder);
    m_decoding = false;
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
    m_format.nAvgBytesPerSec = static_cast<uint32_t>(static_cast<uint64_t>(rate) * blockAlign);
    m_format.nBlockAlign = static_cast<uint16_t>(blockAlign);
    m_format.wBitsPerSample = 8 * kBytesPerSample;
    m_format.cbSize = kWaveFormatBytes;
    return true;
}

bool CAudioSource::IsOpenedFormat(const vorbis_info* info) const
{
    return info && info->channels == m_format.nChannels && info->rate == static_cast<long>(m_format.nSamplesPerSec);
}

bool CAudioSource::Open(const std::string& path)
{
    CloseDecoder();
    m_path.clear();
    m_format = WaveFormat {};
    m_length = 0;
    m_loop.reset();
    m_isOgg = BeginsWithOggS(path);
    if (!m_isOgg || !OpenDecoder(path))
        return false;

    bool usable = false;
    const vorbis_info* info = ov_info(&m_decoder, -1);
    if (info && FillFormat(*info)) {
        const ogg_int64_t frames = ov_pcm_total(&m_decoder, -1);
        if (frames >= 0 && frames <= std::numeric_limits<int64_t>::max() / m_format.nBlockAlign) {
            m_length = frames * m_format.nBlockAlign;
            usable = true;
            if (const std::optional<std::pair<int64_t, int64_t>> loop =
                    LoopOfComments(ov_comment(&m_decoder, 0), frames))
                m_loop = Loop {loop->first * m_format.nBlockAlign, loop->second * m_format.nBlockAlign};
        }
    }
    // Playing opens the file again, on the thread that decodes.
    CloseDecoder();
    if (!usable) {
        m_format = WaveFormat {};
        m_length = 0;
        return false;
    }
    m_path = path;
    Rewind();
    return true;
}

const WaveFormat* CAudioSource::GetFormat() const
{
    return m_isOgg ? &m_format : nullptr;
}

int64_t CAudioSource::GetLength() const
{
    return m_isOgg ? m_length : 0;
}

void CAudioSource::Rewind()
{
    m_delivered = 0;
    m_broken = false;
    // Where the decoder cannot seek back, the next Read opens the file anew.
    if (m_decoding && ov_pcm_seek(&m_decoder, 0) != 0)
        CloseDecoder();
}

bool CAudioSource::EnsureDecoding()
{
    if (m_decoding)
        return true;
    // Also needed at 0: freshly opened, libvorbisfile may start a chained
    // file past its first link.
    if (!OpenDecoder(m_path) || ov_pcm_seek(&m_decoder, m_delivered / m_format.nBlockAlign) != 0) {
        CloseDecoder();
        m_broken = true;
        return false;
    }
    return true;
}

bool CAudioSource::SeekTo(int64_t position)
{
    if (m_path.empty() || position < 0 || position > m_length || position % m_format.nBlockAlign != 0)
        return false;
    m_broken = false;
    const bool wasDecoding = m_decoding;
    m_delivered = position;
    if (!EnsureDecoding())
        return false;
    if (wasDecoding && ov_pcm_seek(&m_decoder, position / m_format.nBlockAlign) != 0) {
        m_broken = true;
        return false;
    }
    return true;
}

size_t CAudioSource::Read(void* region, size_t size)
{
    if (m_path.empty() || m_broken || AtEnd() || !EnsureDecoding())
        return 0;

    const size_t frameBytes = m_format.nBlockAlign;
    const auto remaining = static_cast<uint64_t>(m_length - m_delivered);
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, remaining)) / frameBytes * frameBytes;
    auto* bytes = static_cast<char*>(region);
    size_t filled = 0;
    while (filled < wanted) {
        const size_t request = std::min(wanted - filled, kMaxRequest / frameBytes * frameBytes);
        int link = 0;
        const long got = ov_read(&m_decoder, bytes + filled, static_cast<int>(request), 0, kBytesPerSample, 1, &link);
        // A hole is a page lost in the stream; decoding goes on after it.
        if (got == OV_HOLE)
            continue;
        // A later link of another layout or speed would play as noise, so the
        // sound ends where it begins, as it does at an error or an early end.
        if (got <= 0 || !IsOpenedFormat(ov_info(&m_decoder, link))) {
            m_broken = true;
            break;
        }
        filled += static_cast<size_t>(got);
    }
    m_delivered += static_cast<int64_t>(filled);
    return filled;
}

} // namespace tarnwick
