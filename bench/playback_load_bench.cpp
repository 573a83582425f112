/*
 * Measures two ways of taking in the same long Ogg file: loading it into a CSoundBuffer, which
 * needs a sound device, and decoding it whole to PCM with the test decoder, which does not. Both
 * get the file's path from one helper.
 */
#include "playback/sound_buffer.h"
#include "playback/sound_device.h"

#include "tests/support/file_bytes.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/ogg_tone.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tarnwick {

namespace {

// Five minutes of 44.1 kHz stereo, made once and kept for later runs.
const std::string& FiveMinuteOgg()
{
    // The static runs the lambda on the first call; later calls return the same path.
    static const std::string path = [] {
        const char* dir = std::getenv("TARNWICK_BENCH_DIR");
        const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        const std::string file = (folder / "tarnwick-bench-5min-stereo.ogg").string();
        // A file already there is used as it is, so after a change to these tone settings the old
        // one must be deleted.
        if (!std::filesystem::exists(file))
            WriteBytes(file, EncodeOggTone({.frames = 5 * 60 * 44100, .frequencies = {440.0, 554.37}, .amplitude = 0.3, .noise = 0.1}));
        return file;
    }();
    return path;
}

void BM_SoundBufferLoad(benchmark::State& state)
{
    // Declared before the buffer, so it is destroyed after it.
    CSoundDevice device;
    if (!device.Init(nullptr)) {
        state.SkipWithError("no sound device (run with OpenAL Soft's null backend)");
        return;
    }
    CSoundBuffer buffer;
    for (auto _ : state) {
        if (!buffer.Load(FiveMinuteOgg()))
            state.SkipWithError("Load failed");
    }
}

void BM_OvReadLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeOggPcm16(FiveMinuteOgg()));
}

} // namespace

// One fixed iteration, instead of letting the library repeat until its timing settles.
BENCHMARK(BM_SoundBufferLoad)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OvReadLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace tarnwick

BENCHMARK_MAIN();
