/*
 * Words the details shown with a refusal or a notice about an input file. Each result pairs a text
 * with its arguments, listed in the order of the text's %1 and %2. DepthRefusalFault and
 * SetupFault explain a refusal their caller has already decided on, while CutShortNotice decides
 * for itself whether there is something to tell.
 */
#include "engine/vorbis/file_faults.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <utility>

namespace tarnwick {

namespace {

constexpr const char* kNotRiffWave = "RIFF/WAVE形式のファイルではありません";
constexpr const char* kNotPcm = "PCM以外の形式です (%1)";
constexpr const char* kSampleDepth = "%1ビットのデータです";
constexpr const char* kChannelsAndRate = "%1チャンネル、%2 Hz";
constexpr const char* kEndsEarly = "データが途中で終わっています (%1、ヘッダーでは %2)";

constexpr uint16_t kPcm = 0x0001;
// Its samples are told by a sub-format; the depth is what can be told here.
constexpr uint16_t kExtensible = 0xFFFE;

constexpr std::array<std::pair<uint16_t, const char*>, 9> kFormatNames {{
    {0x0002, "Microsoft ADPCM"},
    {0x0003, "IEEE float"},
    {0x0006, "A-law"},
    {0x0007, "µ-law"},
    {0x0011, "IMA ADPCM"},
    {0x0031, "GSM 6.10"},
    {0x0050, "MPEG"},
    {0x0055, "MPEG Layer 3"},
    {0x00FF, "AAC"},
}};

// The name with the code after it, or the bare code for a tag not in the table: 0x0011 gives "IMA
// ADPCM, 0x0011", 0x1234 gives "0x1234".
std::string FormatName(uint16_t tag)
{
    char code[8];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(tag));
    for (const auto& [known, name] : kFormatNames) {
        if (known == tag)
            return std::string(name) + ", " + code;
    }
    return code;
}

// m:ss.s, or h:mm:ss.s from an hour on.
std::string PlayingTime(int64_t bytes, const WaveHeader& header)
{
    // Two bytes a sample, as Open asks for the notice after its 16-bit check.
    const int64_t frameBytes = int64_t {header.nChannels} * 2;
    // Each division rounds down. For 1000000 bytes of 44100 Hz stereo: 250000 frames, 56 tenths,
    // shown as 0:05.6.
    const int64_t tenths = bytes / frameBytes * 10 / header.nSamplesPerSec;
    const int64_t seconds = tenths / 10;
    char text[40];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%" PRId64 ":%02d:%02d.%d", seconds / 3600, int(seconds / 60 % 60),
                      int(seconds % 60), int(tenths % 10));
    } else {
        std::snprintf(text, sizeof text, "%d:%02d.%d", int(seconds / 60), int(seconds % 60), int(tenths % 10));
    }
    return text;
}

} // namespace

FileFault DepthRefusalFault(const WaveLayout& layout)
{
    const uint16_t tag = layout.header.wFormatTag;
    if (!layout.riffWave)
        return {kNotRiffWave};
    // An extensible tag goes on to the depth just as PCM does, while IEEE float is named here
    // whatever its depth.
    if (tag != kPcm && tag != kExtensible)
        return {kNotPcm, {FormatName(tag)}};
    return {kSampleDepth, {std::to_string(layout.header.wBitsPerSample)}};
}

FileFault SetupFault(const WaveHeader& header)
{
    return {kChannelsAndRate, {std::to_string(header.nChannels), std::to_string(header.nSamplesPerSec)}};
}

std::optional<FileFault> CutShortNotice(const WaveLayout& layout)
{
    // A channel count or rate of 0 is turned away here because PlayingTime divides by both.
    if (layout.declaredDataLength <= layout.dataLength || layout.header.nChannels == 0
        || layout.header.nSamplesPerSec == 0)
        return std::nullopt;
    return FileFault {
        kEndsEarly,
        {PlayingTime(layout.dataLength, layout.header), PlayingTime(layout.declaredDataLength, layout.header)}};
}

} // namespace tarnwick
