#include "engine/tags/comment_header.h"
#include "engine/vorbis/ogg_page_writer.h"
#include "engine/vorbis/vorbis_packet_encoder.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerCall = 1024;
constexpr int kCalls = 130;

// Three seconds of a mono tone, from the headers to the end of the stream;
// false as soon as one call fails.
bool EncodeTone(OggPageWriter::PageSink sink)
{
    VorbisPacketEncoder encoder;
    OggPageWriter pages(std::move(sink));
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet setup;
    if (!encoder.Setup(1, kRate, 0.4f) || !pages.Start(1)
        || !encoder.HeaderPackets(OutputComments(), identification, comments, setup)
        || !pages.AddHeaders(identification, comments, setup))
        return false;
    const VorbisPacketEncoder::PacketSink addPacket = [&pages](ogg_packet& packet) { return pages.Add(packet); };
    for (int call = 0; call < kCalls; ++call) {
        float* samples = encoder.Buffer(kFramesPerCall)[0];
        for (int i = 0; i < kFramesPerCall; ++i)
            samples[i] =
                0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * (call * kFramesPerCall + i) / kRate));
        if (!encoder.Wrote(kFramesPerCall, addPacket))
            return false;
    }
    return encoder.Wrote(0, addPacket);
}

// Whichever page the sink refuses, from the first header page to the
// end-of-stream page, the encode reports the failure and offers nothing more.
TEST(OggVorbisStream, ARefusedPageFailsTheStream)
{
    int pages = 0;
    ASSERT_TRUE(EncodeTone([&pages](const ogg_page&) { return ++pages > 0; }));
    ASSERT_GE(pages, 4);
    for (const int refused : {0, 2, pages - 1}) {
        SCOPED_TRACE("page " + std::to_string(refused));
        int offered = 0;
        EXPECT_FALSE(EncodeTone([&offered, refused](const ogg_page&) { return offered++ != refused; }));
        EXPECT_EQ(offered, refused + 1);
    }
}

TEST(OggVorbisStream, ACodecRefusalFailsTheCall)
{
    VorbisPacketEncoder encoder;
    ASSERT_TRUE(encoder.Setup(2, kRate, 0.4f));
    encoder.Buffer(16);
    // More frames than the buffer has room for: libvorbis refuses them.
    EXPECT_FALSE(encoder.Wrote(1 << 20, [](ogg_packet&) { return true; }));
}

} // namespace

} // namespace tarnwick
