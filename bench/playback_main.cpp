// Figures of a streaming sound on the default device (run it on OpenAL
// Soft's null backend):
//   bench_playback start <file.ogg>
//     the time from the start of loading to the first piece queued and
//     playing, in ms: the median of five starts
//   bench_playback memory <file.ogg> <seconds>
//     the peak memory while the sound plays that long, above the program's
//     memory with the sound loaded before Play, in KiB
#include "playback/audio_source.h"
#include "playback/openal_source_buffer.h"
#include "playback/sound_buffer.h"
#include "playback/sound_device.h"
#include "playback/sound_feeder.h"
#include "playback/sound_output.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStarts = 5;
constexpr auto kStartTimeout = std::chrono::seconds(5);

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when missing.
long StatusKib(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

// One start as Load and Play make it, timed until the source plays the
// first piece the feeder queued.
double StartMs(const std::string& path)
{
    const Clock::time_point start = Clock::now();
    CAudioSource source;
    const std::optional<SoundOutput> device = CSoundDevice::GetDirectSound();
    if (!device || !source.Open(path))
        return -1;
    SoundBufferDesc desc;
    desc.lpwfxFormat = source.GetFormat();
    const std::unique_ptr<OpenALSourceBuffer> output = device->CreateSoundBuffer(desc);
    if (!output)
        return -1;
    SoundFeeder feeder(source, *output, false);
    while (!output->IsSounding()) {
        if (Clock::now() - start > kStartTimeout)
            return -1;
        std::this_thread::yield();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Start(const std::string& path)
{
    std::vector<double> times;
    for (int i = 0; i < kStarts; ++i) {
        const double ms = StartMs(path);
        if (ms < 0) {
            std::fprintf(stderr, "%s did not start playing\n", path.c_str());
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
    return 0;
}

int Memory(const std::string& path, int seconds)
{
    CSoundBuffer sound;
    if (!sound.Load(path)) {
        std::fprintf(stderr, "%s did not load\n", path.c_str());
        return 1;
    }
    const long before = StatusKib("VmRSS");
    // Starts the peak over from what the program holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    sound.Play(false);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (!sound.IsPlaying()) {
        std::fprintf(stderr, "%s stopped playing early\n", path.c_str());
        return 1;
    }
    const long peak = StatusKib("VmHWM");
    if (before < 0 || peak < 0)
        return 1;
    std::printf("%ld\n", std::max(0L, peak - before));
    return 0;
}

} // namespace

} // namespace tarnwick

int main(int argc, char** argv)
{
    using namespace tarnwick;
    const std::string mode = argc > 1 ? argv[1] : "";
    CSoundDevice device;
    if ((mode == "start" && argc == 3) || (mode == "memory" && argc == 4)) {
        if (!device.Init(nullptr)) {
            std::fprintf(stderr, "no sound device (run with OpenAL Soft's null backend)\n");
            return 1;
        }
        return mode == "start" ? Start(argv[2]) : Memory(argv[2], std::atoi(argv[3]));
    }
    std::fprintf(stderr, "usage: %s start <file.ogg> | memory <file.ogg> <seconds>\n", argv[0]);
    return 2;
}
