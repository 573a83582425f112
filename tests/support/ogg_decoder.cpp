#include "tests/support/ogg_decoder.h"

#include "engine/files/native_path.h"
#include "engine/files/regular_file.h"
#include "tests/support/pcm_signals.h"

#include <array>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace tarnwick {

namespace {

// ov_fopen would take the name in the system's code page on Windows.
bool OpenOgg(const std::filesystem::path& path, OggVorbis_File& file)
{
    FilePtr input = OpenRegularFileForReading(PathText(path));
    // Closed by ov_clear once opened; left to us when the open fails.
    if (!input || ov_open_callbacks(input.get(), &file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0)
        return false;
    input.release();
    return true;
}

// Appends the whole stream to `pcm`; false on a decoding failure.
bool ReadPcm16(OggVorbis_File& file, std::string& pcm)
{
    // Freshly opened, libvorbisfile may start a chained file past its first
    // link; a seek to the start puts it at the beginning.
    ov_pcm_seek(&file, 0);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    const vorbis_info* info = ov_info(&file, -1);
    // Only saves reallocations; the loop below appends whatever the decoder really yields.
    if (frames > 0 && info)
        pcm.reserve(static_cast<size_t>(frames) * static_cast<size_t>(info->channels) * sizeof(int16_t));
    std::array<char, 4096> chunk;
    int link = 0;
    for (;;) {
        // The arguments ask for little-endian, two-byte, signed samples. A call may give far less
        // than the chunk holds, so only zero marks the end.
        const long got = ov_read(&file, chunk.data(), static_cast<int>(chunk.size()), 0, sizeof(int16_t), 1, &link);
        if (got == 0)
            return true;
        // Negative results include a gap in the data, so a damaged file is refused rather than
        // returned with a piece missing.
        if (got < 0)
            return false;
        pcm.append(chunk.data(), static_cast<size_t>(got));
    }
}

} // namespace

std::optional<std::string> DecodeOggPcm16(const std::filesystem::path& path)
{
    OggVorbis_File file;
    if (!OpenOgg(path, file))
        return std::nullopt;
    std::string pcm;
    const bool ok = ReadPcm16(file, pcm);
    ov_clear(&file);
    if (!ok)
        return std::nullopt;
    return pcm;
}

std::optional<DecodedOgg> DecodeOggFile(const std::filesystem::path& path)
{
    OggVorbis_File file;
    if (!OpenOgg(path, file))
        return std::nullopt;
    DecodedOgg decoded;
    const vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.sampleRate = info->rate;
    decoded.serialNumber = static_cast<int>(ov_serialnumber(&file, -1));
    const vorbis_comment* comment = ov_comment(&file, -1);
    decoded.vendor = comment->vendor;
    for (int i = 0; i < comment->comments; ++i)
        decoded.comments.emplace_back(comment->user_comments[i], comment->comment_lengths[i]);
    std::string bytes;
    const bool ok = ReadPcm16(file, bytes);
    ov_clear(&file);
    if (!ok)
        return std::nullopt;

    std::vector<int16_t> interleaved(bytes.size() / sizeof(int16_t));
    if (!interleaved.empty())
        std::memcpy(interleaved.data(), bytes.data(), interleaved.size() * sizeof(int16_t));
    for (int c = 0; c < decoded.channels; ++c)
        decoded.pcm.push_back(ChannelAsFloat(interleaved, decoded.channels, c));
    return decoded;
}

} // namespace tarnwick
