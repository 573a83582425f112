#pragma once

#include "tests/support/file_bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// Little-endian byte layouts written field by field, for headers that no
// well-behaved writer would produce.
class ByteWriter {
public:
    ByteWriter& Id(const std::string& fourCharacters);
    ByteWriter& U16(uint16_t value);
    ByteWriter& U32(uint32_t value);
    ByteWriter& Append(const Bytes& bytes);
    ByteWriter& Samples(const std::vector<int16_t>& samples);
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

struct WavFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint16_t bitsPerSample = 16;
    // 0: channels x bytes per sample.
    uint16_t blockAlign = 0;
    // 16, 18 (cbSize 0), 20 (cbSize 2) or 40 (WAVE_FORMAT_EXTENSIBLE tail).
    uint32_t fmtSize = 16;
};

inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// A RIFF/WAVE file put together chunk by chunk, in the order of the calls.
// Odd-sized chunks get their pad byte.
class WavBuilder {
public:
    WavBuilder& Fmt(const WavFormat& format);
    WavBuilder& Data(const std::vector<int16_t>& samples);
    // declaredSize replaces the true size in the chunk header.
    WavBuilder& DataBytes(const Bytes& bytes, std::optional<uint32_t> declaredSize = std::nullopt);
    WavBuilder& Chunk(const std::string& id, const Bytes& body);
    // Replaces the computed RIFF size.
    WavBuilder& RiffSize(uint32_t size);
    // Replaces the "RIFF" id, making the file unwalkable.
    WavBuilder& RiffId(const std::string& id);

    Bytes Build() const;

private:
    Bytes m_chunks;
    std::optional<uint32_t> m_riffSize;
    std::string m_riffId = "RIFF";
};

// The common 44-byte layout: fmt of 16 bytes, then data.
Bytes CommonWav(const WavFormat& format, const std::vector<int16_t>& samples);

// Writes a file of the common layout whose data is dataBytes of silence (the
// list's "Size" column then reads dataBytes), making its folders.
void WriteSilentWav(const std::filesystem::path& path, size_t dataBytes = 4, const WavFormat& format = {});

} // namespace tarnwick
