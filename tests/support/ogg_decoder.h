#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// What libvorbisfile makes of an Ogg Vorbis file.
struct DecodedOgg {
    int channels = 0;
    long sampleRate = 0;
    int serialNumber = 0;
    std::string vendor;
    std::vector<std::string> comments;
    // One array of samples (-1..1) per channel, in the stream's order.
    std::vector<std::vector<float>> pcm;

    int64_t frames() const { return pcm.empty() ? 0 : static_cast<int64_t>(pcm.front().size()); }
};

// Nothing when libvorbisfile refuses the file or fails while decoding it.
std::optional<DecodedOgg> DecodeOggFile(const std::filesystem::path& path);

// The whole file as a plain ov_read loop gives it, every link in turn:
// 16-bit signed little-endian samples, interleaved. Nothing when
// libvorbisfile refuses the file or fails while decoding it.
std::optional<std::string> DecodeOggPcm16(const std::filesystem::path& path);

} // namespace tarnwick
