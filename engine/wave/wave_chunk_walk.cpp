#include "engine/wave/wave_chunk_walk.h"

#include "engine/base/little_endian.h"
#include "engine/wave/wave_format_fields.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

constexpr int64_t kChunkHeaderSize = 8;
// Streaming writers leave either of these when they cannot go back and
// patch the size.
constexpr uint32_t kUnknownSizeZero = 0;
constexpr uint32_t kUnknownSizeAllOnes = 0xFFFFFFFF;

bool HasId(const unsigned char* bytes, const char* id)
{
    return std::memcmp(bytes, id, 4) == 0;
}

// Chunk ids are four printable ASCII characters; sample bytes seldom are.
bool IsChunkId(const unsigned char* bytes)
{
    return std::all_of(bytes, bytes + 4, [](unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; });
}

// Whether the bytes from position to the end of the file are whole chunks,
// the last one ending exactly at the end (its pad byte may be missing).
bool ChunksFillTheRest(std::FILE* file, int64_t position, int64_t fileLength)
{
    while (position + kChunkHeaderSize <= fileLength) {
        unsigned char chunk[kChunkHeaderSize];
        if (!ReadBytesAt(file, position, chunk, sizeof chunk) || !IsChunkId(chunk))
            return false;
        const uint32_t size = ReadLittleEndian32(chunk + 4);
        const int64_t end = position + kChunkHeaderSize + size;
        if (end == fileLength)
            return true;
        position = end + (size & 1);
    }
    return position == fileLength;
}

// An unknown size means samples to the end of the file. Zero is unknown
// only when sample bytes follow: followed by whole chunks alone, it means
// what it says.
int64_t DataLength(std::FILE* file, uint32_t declaredSize, int64_t body, int64_t fileLength)
{
    const int64_t bytesLeft = fileLength - body;
    if (declaredSize == kUnknownSizeAllOnes)
        return bytesLeft;
    if (declaredSize == kUnknownSizeZero)
        return ChunksFillTheRest(file, body, fileLength) ? 0 : bytesLeft;
    return std::min<int64_t>(declaredSize, bytesLeft);
}

} // namespace

bool ReadBytesAt(std::FILE* file, int64_t offset, unsigned char* buffer, std::size_t count)
{
    // Most reads start where the one before ended; a seek there would still
    // cost a system call, and a folder of many files pays it for each.
    if (ftello(file) != offset && fseeko(file, offset, SEEK_SET) != 0)
        return false;
    return std::fread(buffer, 1, count, file) == count;
}

std::optional<WaveLayout> WalkWaveChunks(std::FILE* file, int64_t fileLength)
{
    unsigned char riff[12];
    // The RIFF size is not looked at: writers leave it wrong, the file's
    // real end is what counts.
    if (!ReadBytesAt(file, 0, riff, sizeof riff) || !HasId(riff, "RIFF") || !HasId(riff + 8, "WAVE"))
        return std::nullopt;

    std::optional<WaveHeader> format;
    std::optional<WaveLayout> data;
    int64_t position = sizeof riff;
    while (!(format && data) && position + kChunkHeaderSize <= fileLength) {
        unsigned char chunk[kChunkHeaderSize];
        if (!ReadBytesAt(file, position, chunk, sizeof chunk))
            return std::nullopt;
        const uint32_t size = ReadLittleEndian32(chunk + 4);
        const int64_t body = position + kChunkHeaderSize;

        if (HasId(chunk, "fmt ") && !format) {
            unsigned char fields[kFormatFieldsSize];
            if (size < kFormatFieldsSize || !ReadBytesAt(file, body, fields, sizeof fields))
                return std::nullopt;
            format = ParseFormatFields(fields);
        } else if (HasId(chunk, "data") && !data) {
            data.emplace();
            data->dataOffset = body;
            data->dataLength = DataLength(file, size, body, fileLength);
            if (size != kUnknownSizeAllOnes && !(size == kUnknownSizeZero && data->dataLength != 0))
                data->declaredDataLength = size;
            if (std::ferror(file))
                return std::nullopt;
            if (data->dataLength == fileLength - body)
                break;
        }
        // Chunks are word-aligned: an odd size is followed by a pad byte.
        position = body + size + (size & 1);
    }
    if (!format || !data)
        return std::nullopt;
    data->header = *format;
    data->riffWave = true;
    return data;
}

DescriptionChunks FindDescriptionChunks(std::FILE* file, const WaveLayout& layout, int64_t fileLength)
{
    DescriptionChunks found;
    if (!layout.riffWave)
        return found;
    const auto span = [fileLength](int64_t body, uint32_t size) {
        return ChunkSpan {body, std::min<int64_t>(size, std::max<int64_t>(0, fileLength - body))};
    };
    int64_t position = 12;
    while (position + kChunkHeaderSize <= fileLength && !(found.info && found.id3 && found.sampler)) {
        unsigned char chunk[kChunkHeaderSize + 4];
        const bool listForm = position + static_cast<int64_t>(sizeof chunk) <= fileLength;
        if (!ReadBytesAt(file, position, chunk, listForm ? sizeof chunk : kChunkHeaderSize))
            break;
        const uint32_t size = ReadLittleEndian32(chunk + 4);
        const int64_t body = position + kChunkHeaderSize;
        if (body == layout.dataOffset) {
            // The samples' own length, which an unknown size stretches to
            // the end of the file.
            position = body + layout.dataLength + (layout.dataLength & 1);
            continue;
        }
        if (HasId(chunk, "LIST") && listForm && HasId(chunk + kChunkHeaderSize, "INFO") && !found.info)
            found.info = span(body, size);
        else if ((HasId(chunk, "id3 ") || HasId(chunk, "ID3 ")) && !found.id3)
            found.id3 = span(body, size);
        else if (HasId(chunk, "smpl") && !found.sampler)
            found.sampler = span(body, size);
        position = body + size + (size & 1);
    }
    return found;
}

} // namespace tarnwick
