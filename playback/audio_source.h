#pragma once

#include "playback/regular_file.h"
#include "playback/wave_format.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <vorbis/vorbisfile.h>

namespace tarnwick {

// Decodes one Ogg Vorbis file into 16-bit signed little-endian PCM. The file
// is open only while Open or Read runs, never between calls.
class CAudioSource {
public:
    CAudioSource() = default;
    CAudioSource(const CAudioSource&) = delete;
    CAudioSource& operator=(const CAudioSource&) = delete;

    // True when the file is an Ogg Vorbis stream whose whole PCM size fits
    // GetLength's type; the format and the length are valid then.
    bool Open(const std::string& path);

    // Fills the region with PCM in GetFormat's format: decoded sound, then
    // zero bytes where the stream ends early. Never writes past `size`.
    // Returns the number of decoded bytes placed (0 on a failed source).
    size_t Read(void* region, size_t size);

    const WaveFormat* GetFormat() const;
    int32_t GetLength() const;

private:
    static size_t ReadCallback(void* buffer, size_t size, size_t count, void* source);
    static int SeekCallback(void* source, ogg_int64_t offset, int whence);
    static int CloseCallback(void* source);
    static long TellCallback(void* source);
    static const ov_callbacks kCallbacks;

    bool OpenDecoder(OggVorbis_File& decoder, const std::string& path);
    bool FillFormat(const vorbis_info& info);
    size_t Decode(OggVorbis_File& decoder, uint8_t* region, size_t size);

    RegularFile m_file;
    WaveFormat m_format;
    std::string m_path;
    int32_t m_length = 0;
    // Sample frame at which the next Read starts decoding, and the bytes of
    // that first chunk that an earlier Read already delivered.
    int64_t m_position = 0;
    int64_t m_delivered = 0;
    int32_t m_carry = 0;
    bool m_isOgg = false;
};

} // namespace tarnwick
