#include "engine/wave/wave_reader.h"

#include "engine/files/regular_file.h"
#include "engine/wave/wave_chunk_walk.h"
#include "engine/wave/wave_format_fields.h"

#include <algorithm>

namespace tarnwick {

namespace {

constexpr std::size_t kFormatFieldsOffset = 20;
constexpr int kDataScanSteps = 30;

// -1 when the stream cannot tell.
int64_t FileLength(std::FILE* file)
{
    if (fseeko(file, 0, SEEK_END) != 0)
        return -1;
    return ftello(file);
}

} // namespace

WaveHeader ReadWaveHeader(std::FILE* file)
{
    unsigned char block[kCommonWaveHeaderSize] = {};
    std::fread(block, 1, sizeof block, file);
    return ParseFormatFields(block + kFormatFieldsOffset);
}

void SeekWaveData(std::FILE* file)
{
    fseeko(file, 0, SEEK_SET);
    // The scan ends at a short read, not on feof: Wine's C library keeps
    // the end-of-file indicator set across a seek back to the start.
    for (int step = 0; step < kDataScanSteps; ++step) {
        unsigned char pair[2] = {};
        if (std::fread(pair, 1, sizeof pair, file) < sizeof pair)
            return;
        if (pair[0] == 'd' && pair[1] == 'a') {
            // The rest of the id and the size field; the size is not used.
            unsigned char rest[6];
            std::fread(rest, 1, sizeof rest, file);
            return;
        }
    }
}

std::optional<WaveLayout> ReadWaveLayout(std::FILE* file)
{
    const int64_t fileLength = FileLength(file);
    if (fileLength < 0)
        return std::nullopt;
    // The walk stops at a failed read with the stream's error indicator set;
    // only a file that reads well but is no walkable structure falls back.
    std::optional<WaveLayout> layout = WalkWaveChunks(file, fileLength);
    if (!layout && !std::ferror(file)) {
        layout.emplace();
        fseeko(file, 0, SEEK_SET);
        layout->header = ReadWaveHeader(file);
        SeekWaveData(file);
        const int64_t position = ftello(file);
        layout->dataOffset = position < 0 ? fileLength : position;
        layout->dataLength = fileLength - layout->dataOffset;
    }
    if (std::ferror(file))
        return std::nullopt;
    // A file shorter than the header has no data, not a negative amount.
    layout->header.dataSize = std::max<int64_t>(0, fileLength - kCommonWaveHeaderSize);
    return layout;
}

std::optional<WaveHeader> ProbeWaveFile(const std::string& path)
{
    FilePtr file = OpenRegularFileForReading(path);
    if (!file)
        return std::nullopt;
    const std::optional<WaveLayout> layout = ReadWaveLayout(file.get());
    return layout ? layout->header : WaveHeader {};
}

} // namespace tarnwick
