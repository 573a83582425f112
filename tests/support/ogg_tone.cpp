/*
 * Encodes a generated tone as an Ogg Vorbis stream in memory. ToneSamples makes 16-bit samples,
 * which go to libvorbis in blocks; Drain then moves what the encoder has ready through packets
 * into pages, and AppendPage adds those to the output string. The libraries fix the order:
 * headers, audio, end mark, last flush, cleanup.
 */
#include "tests/support/ogg_tone.h"

#include "tests/support/pcm_signals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include <vorbis/vorbisenc.h>

namespace tarnwick {

namespace {

constexpr int kBlockFrames = 1024;
constexpr double kFullScale = std::numeric_limits<int16_t>::max();

// A page points into buffers of the Ogg stream that later calls on it may reuse, so its bytes are
// copied at once.
void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// The tone's samples, interleaved, with the noise mixed in.
std::vector<int16_t> ToneSamples(const ToneSpec& spec)
{
    std::vector<std::vector<int16_t>> channels;
    for (int c = 0; c < spec.channels; ++c) {
        // Frequencies repeat when there are fewer of them than channels; the list must not be
        // empty, as its size is the divisor.
        const double frequency = spec.frequencies[static_cast<size_t>(c) % spec.frequencies.size()];
        channels.push_back(Tone(static_cast<size_t>(spec.frames), frequency, static_cast<double>(spec.rate),
                                spec.amplitude * kFullScale));
    }
    std::vector<int16_t> samples = Interleave(channels);
    uint32_t state = 12345;
    for (int16_t& sample : samples) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits of the state over 2^23 give 0 to just under 2, so the noise lies in
        // [-1, 1).
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
        sample =
            static_cast<int16_t>(std::clamp(std::lround(sample + spec.noise * noise * kFullScale), -32768L, 32767L));
    }
    return samples;
}

// The libvorbis states point at one another (dsp at info, block at dsp), so an Encoder must stay
// where it is once set up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    std::string out;

    void Drain()
    {
        ogg_packet packet;
        ogg_page page;
        // One write may complete no block or several, so blocks, packets and pages are each
        // drained until nothing is left.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(out, page);
            }
        }
    }
};

} // namespace

std::string EncodeOggTone(const ToneSpec& spec, int serial)
{
    Encoder e;
    vorbis_info_init(&e.info);
    if (vorbis_encode_init_vbr(&e.info, spec.channels, spec.rate, 0.4f) != 0) {
        vorbis_info_clear(&e.info);
        return {};
    }
    vorbis_comment_init(&e.comment);
    for (const std::string& comment : spec.comments)
        vorbis_comment_add(&e.comment, comment.c_str());
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, serial);

    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flushing closes the header pages even if they are not full, because Vorbis audio must begin
    // on a fresh page.
    while (ogg_stream_flush(&e.stream, &page) != 0)
        AppendPage(e.out, page);

    const std::vector<int16_t> samples = ToneSamples(spec);
    // The last block takes the remainder: 44100 frames make 43 blocks of 1024 and one of 68.
    for (long start = 0; start < spec.frames; start += kBlockFrames) {
        const long count = std::min<long>(kBlockFrames, spec.frames - start);
        const std::span<const int16_t> block = std::span(samples).subspan(static_cast<size_t>(start * spec.channels),
                                                                          static_cast<size_t>(count * spec.channels));
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (int c = 0; c < spec.channels; ++c)
            std::ranges::copy(ChannelAsFloat(block, spec.channels, c), buffer[c]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        e.Drain();
    }
    // Writing zero frames tells the encoder that the sound has ended; it then releases the blocks
    // it held back and marks the last packet.
    vorbis_analysis_wrote(&e.dsp, 0);
    e.Drain();
    while (ogg_stream_flush(&e.stream, &page) != 0)
        AppendPage(e.out, page);

    ogg_stream_clear(&e.stream);
    vorbis_block_clear(&e.block);
    vorbis_dsp_clear(&e.dsp);
    vorbis_comment_clear(&e.comment);
    vorbis_info_clear(&e.info);
    return e.out;
}

} // namespace tarnwick
