/*
 * Puts WAV files together in memory, including ones whose headers contradict their contents.
 * WavBuilder collects finished chunks in call order, using ByteWriter for the little-endian
 * fields, and Build puts the RIFF header in front once the total size is known. CommonWav and
 * WriteSilentWav are shortcuts over the same path.
 */
#include "tests/support/wav_builder.h"

#include <stdexcept>

namespace tarnwick {

ByteWriter& ByteWriter::Id(const std::string& fourCharacters)
{
    // A shorter or longer id would shift every field after it.
    if (fourCharacters.size() != 4)
        throw std::invalid_argument("chunk ids have four characters");
    m_bytes.insert(m_bytes.end(), fourCharacters.begin(), fourCharacters.end());
    return *this;
}

ByteWriter& ByteWriter::U16(uint16_t value)
{
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

ByteWriter& ByteWriter::U32(uint32_t value)
{
    U16(static_cast<uint16_t>(value));
    return U16(static_cast<uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::Append(const Bytes& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Samples(const std::vector<int16_t>& samples)
{
    // The cast keeps the two's complement bits: -2 is stored as FE FF.
    for (int16_t sample : samples)
        U16(static_cast<uint16_t>(sample));
    return *this;
}

WavBuilder& WavBuilder::Fmt(const WavFormat& format)
{
    // For 16-bit stereo this gives 2 * 16 / 8 = 4 bytes a frame, and so 44100 * 4 = 176400 bytes a
    // second below.
    const uint16_t blockAlign =
        format.blockAlign != 0 ? format.blockAlign : static_cast<uint16_t>(format.channels * format.bitsPerSample / 8);
    ByteWriter body;
    body.U16(format.formatTag)
        .U16(format.channels)
        .U32(format.sampleRate)
        .U32(format.sampleRate * blockAlign)
        .U16(blockAlign)
        .U16(format.bitsPerSample);
    // The extension's size counts what follows these two bytes: 0 for a fmtSize of 18, 2 for 20
    // and 22 for 40.
    if (format.fmtSize >= 18)
        body.U16(static_cast<uint16_t>(format.fmtSize - 18));
    if (format.fmtSize == 40) {
        // valid bits, channel mask, then the PCM sub-format GUID
        body.U16(format.bitsPerSample).U32(0).U32(1).U32(0x00100000).U32(0xAA000080).U32(0x719B3800);
    }
    // Zeros fill up what is left, such as the two extension bytes of a fmtSize of 20. fmtSize must
    // be at least 16, the bytes already written.
    body.Append(Bytes(format.fmtSize - body.bytes().size(), 0));
    return Chunk("fmt ", body.bytes());
}

WavBuilder& WavBuilder::Data(const std::vector<int16_t>& samples)
{
    return DataBytes(ByteWriter().Samples(samples).bytes());
}

WavBuilder& WavBuilder::DataBytes(const Bytes& bytes, std::optional<uint32_t> declaredSize)
{
    ByteWriter chunk;
    chunk.Id("data").U32(declaredSize.value_or(static_cast<uint32_t>(bytes.size()))).Append(bytes);
    // The padding goes by the bytes really stored, whatever size was declared.
    if (bytes.size() % 2 != 0)
        chunk.Append({0});
    m_chunks.insert(m_chunks.end(), chunk.bytes().begin(), chunk.bytes().end());
    return *this;
}

WavBuilder& WavBuilder::Chunk(const std::string& id, const Bytes& body)
{
    ByteWriter chunk;
    chunk.Id(id).U32(static_cast<uint32_t>(body.size())).Append(body);
    if (body.size() % 2 != 0)
        chunk.Append({0});
    m_chunks.insert(m_chunks.end(), chunk.bytes().begin(), chunk.bytes().end());
    return *this;
}

WavBuilder& WavBuilder::RiffSize(uint32_t size)
{
    m_riffSize = size;
    return *this;
}

WavBuilder& WavBuilder::RiffId(const std::string& id)
{
    m_riffId = id;
    return *this;
}

Bytes WavBuilder::Build() const
{
    // The RIFF size counts the "WAVE" id and the chunks as stored: a common file with 4 data bytes
    // has 4 + 24 + 12 = 40. A false size declared in a data chunk does not change it.
    return ByteWriter()
        .Id(m_riffId)
        .U32(m_riffSize.value_or(static_cast<uint32_t>(4 + m_chunks.size())))
        .Id("WAVE")
        .Append(m_chunks)
        .bytes();
}

Bytes CommonWav(const WavFormat& format, const std::vector<int16_t>& samples)
{
    return WavBuilder().Fmt(format).Data(samples).Build();
}

void WriteSilentWav(const std::filesystem::path& path, size_t dataBytes, const WavFormat& format)
{
    std::filesystem::create_directories(path.parent_path());
    // Two bytes a sample: the default of 4 makes two zero samples, one frame of 16-bit stereo.
    WriteFile(path, CommonWav(format, std::vector<int16_t>(dataBytes / 2)));
}

} // namespace tarnwick
