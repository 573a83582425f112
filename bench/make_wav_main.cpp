// Writes a 16-bit WAV file of noise over a logarithmic sweep (20 Hz to
// 20 kHz, or to near half the rate), a signal no encoder can take a shortcut
// on; stereo 44.1 kHz unless a rate and a channel count are given:
//   bench_make_wav <seconds> <output.wav> [<rate> <channels>]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace tarnwick {

namespace {

// Builds the signal frame by frame and writes it in blocks, so memory use stays the same however
// long the file is. The header goes out first with its final sizes, which works because the frame
// count is known from the arguments before any sample is made.
constexpr uint32_t kFramesPerBlock = 65536;

struct Format {
    uint32_t rate = 44100;
    uint16_t channels = 2;
};

void PutLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Lays out the 44 bytes before the samples. The RIFF size counts what follows it: 4 for "WAVE", 24
// for the fmt chunk and 8 for the data chunk's head make 36, plus the samples. At 44.1 kHz stereo
// the byte rate is 176400 and a frame takes 4 bytes.
std::vector<unsigned char> Header(const Format& format, uint32_t dataBytes)
{
    std::vector<unsigned char> header;
    auto id = [&header](const char* text) { header.insert(header.end(), text, text + 4); };
    id("RIFF");
    PutLittleEndian(header, 36 + dataBytes, 4);
    id("WAVE");
    id("fmt ");
    PutLittleEndian(header, 16, 4);
    PutLittleEndian(header, 1, 2);
    PutLittleEndian(header, format.channels, 2);
    PutLittleEndian(header, format.rate, 4);
    PutLittleEndian(header, format.rate * format.channels * 2u, 4);
    PutLittleEndian(header, format.channels * 2u, 2);
    PutLittleEndian(header, 16, 2);
    id("data");
    PutLittleEndian(header, dataBytes, 4);
    return header;
}

} // namespace

} // namespace tarnwick

int main(int argc, char** argv)
{
    using namespace tarnwick;
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s <seconds> <output.wav> [<rate> <channels>]\n", argv[0]);
        return 2;
    }
    Format format;
    if (argc == 5) {
        format.rate = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
        format.channels = static_cast<uint16_t>(std::strtoul(argv[4], nullptr, 10));
        if (format.rate < 1000 || format.rate > 192000 || format.channels < 1 || format.channels > 8) {
            std::fprintf(stderr, "%s: rate 1000 to 192000, 1 to 8 channels\n", argv[0]);
            return 2;
        }
    }
    const uint64_t frames = std::strtoull(argv[1], nullptr, 10) * format.rate;
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr)
        return 1;
    const std::vector<unsigned char> header = Header(format, static_cast<uint32_t>(frames * format.channels * 2));
    std::fwrite(header.data(), 1, header.size(), out);

    // At 44100 Hz the limit is 19845 Hz, from the rate; at 48000 Hz it is 20000. The lowest rate
    // accepted, 1000, gives 450, still above the 20 Hz start.
    const double top = std::min(20000.0, 0.45 * format.rate);
    // The exponent's step per frame, chosen so that the frequency reaches top after the last
    // frame.
    const double growth = std::log(top / 20.0) / static_cast<double>(frames);
    double phase = 0;
    uint32_t noise = 12345;
    std::vector<int16_t> block;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        // The phase is summed from each frame's own step, which keeps the sine continuous while
        // its frequency changes.
        phase += 2 * std::numbers::pi * 20.0 * std::exp(growth * static_cast<double>(frame)) / format.rate;
        const double sweep = 9000 * std::sin(phase);
        for (int c = 0; c < format.channels; ++c) {
            // The fixed seed makes the noise repeat from run to run. Each channel draws its own
            // value, while the sweep is shared.
            noise = noise * 1664525u + 1013904223u;
            // The shift leaves -2048 to 2047, so with the sweep's 9000 the sum stays within
            // int16_t.
            block.push_back(static_cast<int16_t>(sweep + static_cast<double>(static_cast<int32_t>(noise) >> 20)));
        }
        // Counted in samples, so a full stereo block is 131072; the second condition writes the
        // shorter block at the end.
        if (block.size() == kFramesPerBlock * format.channels || frame + 1 == frames) {
            std::fwrite(block.data(), sizeof(int16_t), block.size(), out);
            block.clear();
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
