// Writes a 16-bit WAV file, stereo 44.1 kHz unless a rate and a channel
// count are given:
//   bench_make_wav <seconds> <output.wav> [KIND [<rate> <channels>]]
// KIND is one of
//   sweep: noise over a logarithmic sweep (20 Hz to 20 kHz, or to near half
//     the rate), a signal no encoder can take a shortcut on (the default);
//   album: songs that fade out into dithered silence, the next fading in;
//   bursts: digital silence with a short loud burst every few seconds;
//   tones: two steady sine tones;
//   glide, glide-down: a sine whose pitch glides from 300 to 4000 Hz over
//     the whole file, or back;
//   fast-glides: a sine sweeping from 200 to 3000 Hz every ten seconds;
//   square-glide: a square wave gliding from 100 to 1200 Hz;
//   chord-glide: three tones gliding apart;
//   tagged: the sweep, followed by the chunks a tagged game track holds: a
//     LIST/INFO (title, artist, album, date, track, software), an ID3v2.3
//     tag and a sampler loop.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>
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

// A repeatable generator of values in [-1, 1).
class Noise {
public:
    double Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(static_cast<int32_t>(m_state)) / 2147483648.0;
    }

private:
    uint32_t m_state = 12345;
};

class Sweep {
public:
    Sweep(uint64_t frames, uint32_t rate)
        : m_rate(rate)
        , m_growth(std::log(std::min(20000.0, 0.45 * rate) / 20.0) / static_cast<double>(frames))
    {
    }
    double Next(uint64_t frame)
    {
        m_phase += 2 * std::numbers::pi * 20.0 * std::exp(m_growth * static_cast<double>(frame)) / m_rate;
        return 9000 * std::sin(m_phase);
    }
    double NoiseOn(int) { return static_cast<double>(static_cast<int32_t>(m_noise.Next() * 2147483648.0) >> 20); }

private:
    uint32_t m_rate;
    double m_growth;
    double m_phase = 0;
    Noise m_noise;
};

// Songs of 50 seconds: chords that change every two seconds over a beat of
// noise bursts, fading in over 2 s and out over 6 s, then 4 s of gap; one
// LSB of dither under all of it.
double AlbumSample(uint64_t frame, uint32_t rate, int channel, Noise& noise)
{
    constexpr double kSong = 50;
    constexpr double kGap = 4;
    const double t = static_cast<double>(frame) / rate;
    const double inSong = std::fmod(t, kSong + kGap);
    const double dither = std::round(noise.Next() + noise.Next());
    if (inSong >= kSong)
        return dither;
    const double level = std::min({1.0, inSong / 2, (kSong - inSong) / 6});
    const int chord = static_cast<int>(t / 2) % 4;
    constexpr double kRoots[] {220.0, 174.6, 261.6, 196.0};
    double music = 0;
    for (const double ratio : {1.0, 1.26, 1.5, 2.0 + 0.01 * channel})
        music += std::sin(2 * std::numbers::pi * kRoots[chord] * ratio * t);
    const double beat = std::fmod(t, 0.5);
    music = 5000 * music + 6000 * std::exp(-beat * 30) * noise.Next();
    return level * level * music + dither;
}

// Tones whose pitch moves linearly from `from` to `to` over `seconds`
// (starting again after it), phase-continuous.
struct Glide {
    double from;
    double to;
    double seconds;
    bool square = false;
    double phase = 0;

    double Next(uint64_t frame, uint32_t rate)
    {
        const double t = std::fmod(static_cast<double>(frame) / rate, seconds);
        phase =
            std::fmod(phase + 2 * std::numbers::pi * (from + (to - from) * t / seconds) / rate, 2 * std::numbers::pi);
        return square ? (phase < std::numbers::pi ? 1 : -1) : std::sin(phase);
    }
};

// The tones of a kind of gliding or steady sound, with the amplitude of
// each; none for another kind.
std::vector<Glide> GlidesOf(const char* kind, double seconds, double& amplitude)
{
    amplitude = 13000;
    if (std::strcmp(kind, "tones") == 0)
        return {{440, 440, seconds}, {660, 660, seconds}};
    if (std::strcmp(kind, "glide") == 0)
        return {{300, 4000, seconds}};
    if (std::strcmp(kind, "glide-down") == 0)
        return {{4000, 300, seconds}};
    if (std::strcmp(kind, "fast-glides") == 0)
        return {{200, 3000, 10}};
    amplitude = 5000;
    if (std::strcmp(kind, "square-glide") == 0)
        return {{100, 1200, seconds, true}};
    if (std::strcmp(kind, "chord-glide") == 0)
        return {{300, 3000, seconds}, {2000, 500, seconds}, {150, 900, seconds}};
    return {};
}

// The chunks after the samples of a "tagged" file.
std::vector<unsigned char> TagChunks(uint64_t frames)
{
    std::vector<unsigned char> out;
    const auto text = [&out](const char* bytes) { out.insert(out.end(), bytes, bytes + std::strlen(bytes)); };
    const auto chunk = [&](const char* id, const std::vector<unsigned char>& body) {
        text(id);
        PutLittleEndian(out, static_cast<uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
        if (body.size() % 2 != 0)
            out.push_back(0);
    };
    std::vector<unsigned char> info {'I', 'N', 'F', 'O'};
    for (const auto& [id, value] : std::vector<std::pair<const char*, const char*>> {{"INAM", "Theme of the Tower"},
                                                                                     {"IART", "Composer"},
                                                                                     {"IPRD", "Game Soundtrack"},
                                                                                     {"ICRD", "2024"},
                                                                                     {"IPRT", "12"},
                                                                                     {"ISFT", "Lavf59.27.100"}}) {
        info.insert(info.end(), id, id + 4);
        PutLittleEndian(info, static_cast<uint32_t>(std::strlen(value) + 1), 4);
        info.insert(info.end(), value, value + std::strlen(value) + 1);
        if ((std::strlen(value) + 1) % 2 != 0)
            info.push_back(0);
    }
    chunk("LIST", info);
    std::vector<unsigned char> frames3;
    for (const auto& [id, value] : std::vector<std::pair<const char*, const char*>> {{"TIT2", "Theme of the Tower"},
                                                                                     {"TPE1", "Composer"},
                                                                                     {"TALB", "Game Soundtrack"}}) {
        frames3.insert(frames3.end(), id, id + 4);
        const uint32_t size = static_cast<uint32_t>(std::strlen(value) + 1);
        for (int shift = 24; shift >= 0; shift -= 8)
            frames3.push_back(static_cast<unsigned char>(size >> shift));
        frames3.insert(frames3.end(), {0, 0, 0});
        frames3.insert(frames3.end(), value, value + std::strlen(value));
    }
    std::vector<unsigned char> id3 {'I', 'D', '3', 3, 0, 0};
    for (int shift = 21; shift >= 0; shift -= 7)
        id3.push_back(static_cast<unsigned char>((frames3.size() >> shift) & 0x7F));
    id3.insert(id3.end(), frames3.begin(), frames3.end());
    chunk("id3 ", id3);
    std::vector<unsigned char> sampler(36, 0);
    sampler[28] = 1;
    sampler.resize(36 + 8, 0);
    PutLittleEndian(sampler, static_cast<uint32_t>(frames / 4), 4);
    PutLittleEndian(sampler, static_cast<uint32_t>(frames - 1), 4);
    sampler.resize(36 + 24, 0);
    chunk("smpl", sampler);
    return out;
}

double BurstsSample(uint64_t frame, uint32_t rate, Noise& noise)
{
    const uint64_t every = uint64_t {rate} * 67 / 10;
    const uint64_t burst = rate / 25;
    return frame % every < burst ? 20000 * noise.Next() : 0;
}

} // namespace

} // namespace tarnwick

int main(int argc, char** argv)
{
    using namespace tarnwick;
    if (argc != 3 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s <seconds> <output.wav> [KIND [<rate> <channels>]]\n", argv[0]);
        return 2;
    }
    Format format;
    if (argc == 6) {
        format.rate = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
        format.channels = static_cast<uint16_t>(std::strtoul(argv[5], nullptr, 10));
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

    const char* kind = argc >= 4 ? argv[3] : "sweep";
    Sweep sweep(frames, format.rate);
    Noise noise;
    double amplitude = 0;
    std::vector<Glide> glides = GlidesOf(kind, static_cast<double>(frames) / format.rate, amplitude);
    std::vector<int16_t> block;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        const double shared = std::strcmp(kind, "sweep") == 0 ? sweep.Next(frame) : 0;
        double tones = 0;
        for (Glide& glide : glides)
            tones += amplitude * glide.Next(frame, format.rate);
        for (int c = 0; c < format.channels; ++c) {
            double value = 0;
            if (!glides.empty())
                value = tones;
            else if (std::strcmp(kind, "album") == 0)
                value = AlbumSample(frame, format.rate, c, noise);
            else if (std::strcmp(kind, "bursts") == 0)
                value = BurstsSample(frame, format.rate, noise);
            else
                value = shared + sweep.NoiseOn(c);
            block.push_back(static_cast<int16_t>(std::lround(std::fmax(-32768.0, std::fmin(32767.0, value)))));
        }
        if (block.size() == kFramesPerBlock * format.channels || frame + 1 == frames) {
            std::fwrite(block.data(), sizeof(int16_t), block.size(), out);
            block.clear();
        }
    }
    if (std::strcmp(kind, "tagged") == 0) {
        const std::vector<unsigned char> tags = TagChunks(frames);
        std::fwrite(tags.data(), 1, tags.size(), out);
        std::vector<unsigned char> riffSize;
        PutLittleEndian(riffSize, static_cast<uint32_t>(header.size() - 8 + frames * format.channels * 2 + tags.size()),
                        4);
        std::fseek(out, 4, SEEK_SET);
        std::fwrite(riffSize.data(), 1, riffSize.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
