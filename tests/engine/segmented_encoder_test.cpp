/*
 * Encodes generated WAV files twice, once with EncodeFile and once with SegmentedFileEncode, and
 * requires the two Ogg files to be equal byte for byte. Each case sets the signal, channel count,
 * rate, quality and length. The segmented encode goes through Open, Plan, RunSegmentedEncode and
 * Finish in that order, and one message recorder serves both encodes, so a message from either
 * fails the case.
 */
#include "engine/encoder.h"
#include "engine/segmented_encoder.h"
#include "engine/stream_serial.h"

#include "ogg_decoder.h"
#include "pcm_signals.h"
#include "recorded_message_printer.h"
#include "temp_dir.h"
#include "wav_builder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

enum class Signal { Noise, Silence, QuietAfterLoud, QuietAfterLoudAndSilence, Clicks, Speech };

struct IdentityCase {
    const char* name;
    Signal signal;
    uint16_t channels;
    uint32_t rate;
    float quality;
    int segments;
    // Frames past a whole number of segments.
    int64_t extraFrames;
};

std::ostream& operator<<(std::ostream& out, const IdentityCase& c)
{
    return out << c.name;
}

// Short stretches, so that a table of whole encodes stays quick; they are
// long enough for the hidden state of most signals to catch up.
SegmentParameters SmallParameters(uint32_t rate)
{
    const auto seconds = [rate](double s) { return static_cast<int64_t>(s * rate); };
    // At 44100 Hz these come to 132300, 88200, 22050 and 44100 frames; the cast drops any fraction
    // of a frame.
    return {seconds(3), seconds(2), seconds(0.5), seconds(1)};
}

std::vector<int16_t> MakeSignal(Signal signal, std::size_t frames, uint32_t rate, int channel)
{
    const auto seed = static_cast<uint32_t>(channel + 1);
    switch (signal) {
    case Signal::Noise:
        return Noise(frames, 8000, seed);
    case Signal::Silence:
        return std::vector<int16_t>(frames, 0);
    case Signal::QuietAfterLoud: {
        // The loud part ends a little after the first planned start.
        std::vector<int16_t> samples = Tone(frames, 300 + 50 * channel, rate, 20);
        // In the 9-second case the noise covers 3.6 s, which reaches past the 3 s length of one
        // segment.
        const std::vector<int16_t> loud = Noise(frames * 2 / 5, 20000, seed);
        std::copy(loud.begin(), loud.end(), samples.begin());
        return samples;
    }
    case Signal::QuietAfterLoudAndSilence: {
        std::vector<int16_t> samples = Tone(frames, 300 + 50 * channel, rate, 20);
        // One second of noise, then silence up to 2.5 s, then the quiet tone; the input must be at
        // least 2.5 s long for the fill to stay inside the vector.
        const std::vector<int16_t> loud = Noise(rate, 20000, seed);
        std::copy(loud.begin(), loud.end(), samples.begin());
        std::fill(samples.begin() + rate, samples.begin() + rate * 5 / 2, 0);
        return samples;
    }
    case Signal::Clicks:
        // The multiplication has to come first: 8000 * 37 / 100 is 2960, while 37 / 100 alone
        // would be 0 in integers.
        return Clicks(frames, rate * 37 / 100, rate, seed);
    case Signal::Speech:
        return SpeechLike(frames, rate, 110 + 20 * channel);
    }
    return {};
}

Bytes MakeWav(const IdentityCase& c, int64_t frames)
{
    std::vector<std::vector<int16_t>> channels;
    for (int channel = 0; channel < c.channels; ++channel)
        channels.push_back(MakeSignal(c.signal, static_cast<std::size_t>(frames), c.rate, channel));
    return CommonWav({.channels = c.channels, .sampleRate = c.rate}, Interleave(channels));
}

class SegmentedIdentity : public testing::TestWithParam<IdentityCase> {};

// Whatever the signal, layout and quality, the segments joined make the very
// file the encode from the start makes.
TEST_P(SegmentedIdentity, WritesTheOneCoreFile)
{
    const IdentityCase& c = GetParam();
    const SegmentParameters parameters = SmallParameters(c.rate);
    TempDir dir;
    // Eight segments of 24000 frames plus one extra make 192001 frames at 8000 Hz; an extra of -1
    // leaves the input one frame short of a whole number of segments.
    WriteFile(dir / "in.wav", MakeWav(c, c.segments * parameters.segmentFrames + c.extraFrames));
    // Ogg pages carry the stream's serial number and a checksum that covers it, so both encodes
    // must run while this fixed number is in force, or the files would differ.
    const FixedStreamSerialNumber serial(0x5E65);
    MessageRecorder messages;
    ASSERT_TRUE(EncodeFile(dir / "in.wav", dir / "one.ogg", c.quality, messages));

    const auto started = std::chrono::steady_clock::now();
    SegmentedFileEncode encode(dir / "in.wav", dir / "segmented.ogg", c.quality);
    ASSERT_TRUE(encode.Open(messages));
    encode.Plan(parameters);
    RunSegmentedEncode(encode, 2, {});
    ASSERT_TRUE(encode.Finish(messages));
    EXPECT_TRUE(messages.Messages().empty());
    // These figures are for the reader of the log; the test sets no limit on the take-overs or the
    // time.
    std::printf("%s: %zu segments, %d take-overs, %.2f s\n", c.name, encode.SegmentCount(), encode.TakeOvers(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // Compared inside EXPECT_TRUE so that a failure does not print the contents of both files.
    EXPECT_TRUE(ReadFile(dir / "segmented.ogg") == ReadFile(dir / "one.ogg"));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SegmentedIdentity,
    testing::Values(IdentityCase {"NoiseStereo44k", Signal::Noise, 2, 44100, 0.4f, 3, 0},
                    IdentityCase {"SilenceStereo44k", Signal::Silence, 2, 44100, 0.4f, 3, 0},
                    IdentityCase {"QuietAfterLoudStereo44k", Signal::QuietAfterLoud, 2, 44100, 0.4f, 3, 0},
                    IdentityCase {"QuietAfterLoudAndSilence", Signal::QuietAfterLoudAndSilence, 2, 44100, 0.4f, 2, 0},
                    IdentityCase {"ClicksMono8kLowest", Signal::Clicks, 1, 8000, -0.1f, 8, 1},
                    IdentityCase {"SpeechMono48kHighest", Signal::Speech, 1, 48000, 1.0f, 4, -1},
                    IdentityCase {"Speech6Channels48kLowest", Signal::Speech, 6, 48000, -0.1f, 2, 0},
                    IdentityCase {"Noise6Channels96kHighest", Signal::Noise, 6, 96000, 1.0f, 2, 0},
                    IdentityCase {"ClicksStereo96kLowest", Signal::Clicks, 2, 96000, -0.1f, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
