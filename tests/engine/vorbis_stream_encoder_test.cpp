#include "engine/vorbis_stream_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerCall = 1024;
constexpr int kCalls = 130;

// Feeds three seconds of a mono tone and ends the stream; false as soon as
// one call fails.
bool EncodeTone(VorbisStreamEncoder& encoder, const VorbisStreamEncoder::PageSink& sink)
{
    if (!encoder.Setup(1, kRate, 0.4f) || !encoder.WriteHeaders(1, sink))
        return false;
    for (int call = 0; call < kCalls; ++call) {
        float* samples = encoder.Buffer(kFramesPerCall)[0];
        for (int i = 0; i < kFramesPerCall; ++i)
            samples[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * (call * kFramesPerCall + i) / kRate));
        if (!encoder.Wrote(kFramesPerCall, sink))
            return false;
    }
    return encoder.Wrote(0, sink);
}

int PagesOfWholeStream()
{
    int pages = 0;
    VorbisStreamEncoder encoder;
    EXPECT_TRUE(EncodeTone(encoder, [&pages](const ogg_page&) { return ++pages > 0; }));
    return pages;
}

// Whichever page the sink refuses, from the first header page to the
// end-of-stream page, the encode reports the failure and offers nothing more.
TEST(VorbisStreamEncoder, ARefusedPageFailsTheStream)
{
    const int pages = PagesOfWholeStream();
    ASSERT_GE(pages, 4);
    for (const int refused : {0, 2, pages - 1}) {
        SCOPED_TRACE("page " + std::to_string(refused));
        int offered = 0;
        VorbisStreamEncoder encoder;
        EXPECT_FALSE(EncodeTone(encoder, [&offered, refused](const ogg_page&) { return offered++ != refused; }));
        EXPECT_EQ(offered, refused + 1);
    }
}

TEST(VorbisStreamEncoder, ACodecRefusalFailsTheCall)
{
    VorbisStreamEncoder encoder;
    const VorbisStreamEncoder::PageSink ignore = [](const ogg_page&) { return true; };
    ASSERT_TRUE(encoder.Setup(2, kRate, 0.4f));
    ASSERT_TRUE(encoder.WriteHeaders(1, ignore));
    encoder.Buffer(16);
    // More frames than the buffer has room for: libvorbis refuses them.
    EXPECT_FALSE(encoder.Wrote(1 << 20, ignore));
}

} // namespace
