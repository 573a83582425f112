#include "reference_decode.h"

#include <vorbis/vorbisfile.h>

#include <array>

std::string DecodeWithOvRead(const std::string& path)
{
    std::string pcm;
    OggVorbis_File decoder;
    if (ov_fopen(path.c_str(), &decoder) != 0)
        return pcm;
    // Freshly opened, libvorbisfile may start a chained file past its first
    // link; a seek to the start puts it at the beginning.
    ov_pcm_seek(&decoder, 0);
    const ogg_int64_t frames = ov_pcm_total(&decoder, -1);
    const vorbis_info* info = ov_info(&decoder, -1);
    if (frames > 0 && info)
        pcm.reserve(static_cast<size_t>(frames) * static_cast<size_t>(info->channels) * 2);
    std::array<char, 4096> chunk;
    int link = 0;
    long got = 0;
    while ((got = ov_read(&decoder, chunk.data(), static_cast<int>(chunk.size()), 0, 2, 1, &link)) > 0)
        pcm.append(chunk.data(), static_cast<size_t>(got));
    ov_clear(&decoder);
    return pcm;
}
