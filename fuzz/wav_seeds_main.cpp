// Writes the WAV seeds of the fuzz corpus, built as the tests build their
// fixtures: one small file for each layout the reader knows.
//   wav_seeds <folder>...
#include "tests/support/pcm_signals.h"
#include "tests/support/tag_chunks.h"
#include "tests/support/wav_builder.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

namespace {

// Frames per channel in the generated signals: the stereo ones hold 48 * 2 = 96 samples and the
// six-channel one 48 * 6 = 288, so a seed stays small enough to mutate quickly.
constexpr std::size_t kFrames = 48;

// Pairs each file name with the complete bytes of that file. The names end up as paths inside one
// folder, so two entries must not share a name.
std::vector<std::pair<std::string, Bytes>> Seeds()
{
    const WavFormat stereo {};
    // The samples in tone are made with 44100 whatever rate a header gives: the seeds vary the
    // layout, not the sound.
    const WavFormat mono22k {.channels = 1, .sampleRate = 22050};
    const WavFormat sixChannels {.formatTag = kWaveFormatExtensible, .channels = 6, .fmtSize = 40};
    const std::vector<int16_t> tone = Tone(kFrames, 440, 44100, 8000);
    const std::vector<int16_t> stereoTone = Interleave({tone, Tone(kFrames, 660, 44100, 8000)});
    std::vector<std::vector<int16_t>> six(6, tone);
    const std::vector<int16_t> sixTone = Interleave(six);
    // The same samples as raw bytes, for the DataBytes entries that pass a size of their own (0,
    // 0xFFFFFFFF, 1000000) which does not match the bytes given.
    const Bytes stereoBytes = ByteWriter().Samples(stereoTone).bytes();
    // An INFO list with one entry whose text is four bytes with its ending zero: 4 + 4 + 4 + 4 =
    // 16 bytes, an even size, so it needs no RIFF padding. Odd sizes are left to the "odd " chunk
    // of 3 bytes and the data of 5.
    const Bytes list = ByteWriter().Id("INFO").Id("ISFT").U32(4).Append({'a', 'b', 'c', 0}).bytes();

    return {
        {"common_stereo.wav", CommonWav(stereo, stereoTone)},
        {"mono_22khz.wav", CommonWav(mono22k, tone)},
        {"eight_bit.wav", CommonWav({.bitsPerSample = 8}, tone)},
        {"fmt18_list.wav", WavBuilder().Chunk("LIST", list).Fmt({.fmtSize = 18}).Data(stereoTone).Build()},
        {"fmt20.wav", WavBuilder().Fmt({.fmtSize = 20}).Data(stereoTone).Build()},
        {"extensible_6ch.wav", WavBuilder().Fmt(sixChannels).Data(sixTone).Build()},
        {"junk_bext_odd.wav",
         WavBuilder()
             .Fmt(stereo)
             .Chunk("JUNK", Bytes(28, 0))
             .Chunk("bext", Bytes(40, 'b'))
             .Chunk("odd ", Bytes(3, 'x'))
             .Data(stereoTone)
             .Build()},
        {"fmt_after_data.wav", WavBuilder().Data(tone).Fmt(mono22k).Build()},
        {"trailing_id3.wav", WavBuilder().Fmt(stereo).Data(stereoTone).Chunk("id3 ", Bytes(20, 'T')).Build()},
        {"streaming_size.wav", WavBuilder().Fmt(stereo).DataBytes(stereoBytes, 0).Build()},
        {"size_all_ones.wav", WavBuilder().Fmt(stereo).DataBytes(stereoBytes, 0xFFFFFFFF).Build()},
        {"size_past_end.wav", WavBuilder().Fmt(stereo).DataBytes(stereoBytes, 1000000).Build()},
        {"empty_data_then_chunks.wav", WavBuilder().Fmt(stereo).DataBytes({}, 0).Chunk("LIST", list).Build()},
        {"odd_data_size.wav", WavBuilder().Fmt(stereo).DataBytes(Bytes(5, 1)).Chunk("LIST", list).Build()},
        {"fixed_offsets.wav", WavBuilder().Fmt(stereo).Data(stereoTone).RiffId("RIFX").Build()},
        {"da_in_riff_size.wav", WavBuilder().Fmt(stereo).Data(stereoTone).RiffId("RIFX").RiffSize(0x00006164).Build()},
        {"tags_info_id3_smpl.wav",
         WavBuilder()
             .Fmt(stereo)
             .Chunk("LIST", InfoList({{"INAM", "Title"}, {"IART", "Caf\xE9"}, {"IPRT", "3"}}))
             .Chunk("smpl", SamplerChunk({{4, 40}}))
             .Data(stereoTone)
             .Chunk("id3 ", Id3v2Tag(3, {{"TIT2", "Title"}, {"TPE1", "Artist"}}))
             .Build()},
        {"tags_id3v24_after.wav",
         WavBuilder().Fmt(stereo).Data(stereoTone).Chunk("ID3 ", Id3v2Tag(4, {{"TALB", "Album"}})).Build()},
    };
}

} // namespace

} // namespace tarnwick

// Each folder gets the whole set. The exit code is 0 when everything was written, 1 after an
// exception and 2 when no folder was given.
int main(int argc, char** argv)
{
    using namespace tarnwick;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>...\n", argv[0]);
        return 2;
    }
    try {
        // Seeds() runs once, and its result lives until the loop ends, so the references to name
        // and bytes stay valid.
        for (const auto& [name, bytes] : Seeds()) {
            for (int i = 1; i < argc; ++i)
                WriteFile(std::filesystem::path(argv[i]) / name, bytes);
        }
    } catch (const std::exception& error) {
        // The first exception ends the run; files written before it stay in their folders.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
