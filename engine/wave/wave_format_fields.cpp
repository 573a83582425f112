/*
 * Decodes the format fields from fixed little-endian offsets: bytes 2 and 3 holding 02 00 give
 * nChannels 2. dataSize keeps its default, for the caller to fill.
 */
#include "engine/wave/wave_format_fields.h"

#include "engine/base/little_endian.h"

namespace tarnwick {

WaveHeader ParseFormatFields(const unsigned char* fields)
{
    WaveHeader header;
    header.wFormatTag = ReadLittleEndian16(fields);
    header.nChannels = ReadLittleEndian16(fields + 2);
    header.nSamplesPerSec = ReadLittleEndian32(fields + 4);
    header.nAvgBytesPerSec = ReadLittleEndian32(fields + 8);
    header.nBlockAlign = ReadLittleEndian16(fields + 12);
    header.wBitsPerSample = ReadLittleEndian16(fields + 14);
    return header;
}

} // namespace tarnwick
