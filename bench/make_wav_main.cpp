// Writes a 16-bit stereo 44.1 kHz WAV file of noise over a logarithmic sweep
// (20 Hz to 20 kHz), a signal no encoder can take a shortcut on:
//   bench_make_wav <seconds> <output.wav>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace tarnwick {

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint16_t kChannels = 2;
constexpr uint32_t kFramesPerBlock = 65536;

void PutLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::vector<unsigned char> Header(uint32_t dataBytes)
{
    std::vector<unsigned char> header;
    auto id = [&header](const char* text) { header.insert(header.end(), text, text + 4); };
    id("RIFF");
    PutLittleEndian(header, 36 + dataBytes, 4);
    id("WAVE");
    id("fmt ");
    PutLittleEndian(header, 16, 4);
    PutLittleEndian(header, 1, 2);
    PutLittleEndian(header, kChannels, 2);
    PutLittleEndian(header, kRate, 4);
    PutLittleEndian(header, kRate * kChannels * 2, 4);
    PutLittleEndian(header, kChannels * 2, 2);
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <seconds> <output.wav>\n", argv[0]);
        return 2;
    }
    const uint64_t frames = std::strtoull(argv[1], nullptr, 10) * kRate;
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr)
        return 1;
    const std::vector<unsigned char> header = Header(static_cast<uint32_t>(frames * kChannels * 2));
    std::fwrite(header.data(), 1, header.size(), out);

    const double growth = std::log(20000.0 / 20.0) / static_cast<double>(frames);
    double phase = 0;
    uint32_t noise = 12345;
    std::vector<int16_t> block;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        phase += 2 * std::numbers::pi * 20.0 * std::exp(growth * static_cast<double>(frame)) / kRate;
        const double sweep = 9000 * std::sin(phase);
        for (int c = 0; c < kChannels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            block.push_back(static_cast<int16_t>(sweep + static_cast<double>(static_cast<int32_t>(noise) >> 20)));
        }
        if (block.size() == kFramesPerBlock * kChannels || frame + 1 == frames) {
            std::fwrite(block.data(), sizeof(int16_t), block.size(), out);
            block.clear();
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
