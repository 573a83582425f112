#include "ogg_decoder.h"

#include <vorbis/vorbisfile.h>

std::optional<DecodedOgg> DecodeOggFile(const std::filesystem::path& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return std::nullopt;
    DecodedOgg decoded;
    const vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.sampleRate = info->rate;
    decoded.serialNumber = ov_serialnumber(&file, -1);
    const vorbis_comment* comment = ov_comment(&file, -1);
    decoded.vendor = comment->vendor;
    for (int i = 0; i < comment->comments; ++i)
        decoded.comments.emplace_back(comment->user_comments[i], comment->comment_lengths[i]);
    decoded.pcm.resize(decoded.channels);

    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0)
            break;
        if (frames < 0) {
            ok = false;
            break;
        }
        for (int c = 0; c < decoded.channels; ++c)
            decoded.pcm[c].insert(decoded.pcm[c].end(), pcm[c], pcm[c] + frames);
    }
    ov_clear(&file);
    if (!ok)
        return std::nullopt;
    return decoded;
}
