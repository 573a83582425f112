#include "engine/segmented_encoder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Measured over noise, speech, clicks, sweeps and loud-to-quiet changes: an
// encoder whose blocks meet those of the encode from the start makes the
// same packets within 1.5 s, except right after a loud passage (up to 8.5 s,
// when the current encoder goes on instead); identical packets turned up
// among differing ones with at most 2 s of sound between them.
constexpr double kWarmUpSeconds = 4;
constexpr double kTrialSeconds = 2;
constexpr double kAgreementSeconds = 2.5;
// Shorter segments gain less than their warm-up and trials cost.
constexpr double kShortestSegmentSeconds = 10;
// A segment's packets wait in memory until the segment before is written;
// segments are cut to keep them to about this many bytes (up to one and a
// half times as many where whole segments do not fit evenly).
constexpr double kSegmentBytes = 1.5e6;
// White noise comes out at up to this much above the nominal bitrate.
constexpr double kBitrateMargin = 1.25;

} // namespace

void RunSegmentedEncode(SegmentedFileEncode& encode, unsigned threads, std::stop_token stop)
{
    const std::size_t segments = encode.SegmentCount();
    const std::size_t workers = std::max(threads, 1u);
    std::mutex mutex;
    std::condition_variable changed;
    // Unit 0 places the blocks, unit 1 + k encodes segment k; one segment
    // needs no blocks placed.
    std::size_t nextUnit = segments > 1 ? 0 : 1;
    std::vector<bool> encoded(segments, false);
    std::size_t written = 0;
    const auto work = [&] {
        for (;;) {
            std::size_t unit = 0;
            {
                std::unique_lock lock(mutex);
                // No more segments ahead of the writing than there are
                // workers, so that finished ones do not pile up.
                changed.wait(lock, [&] { return nextUnit == 0 || nextUnit > segments || nextUnit - 1 < written + workers; });
                if (nextUnit > segments)
                    return;
                unit = nextUnit++;
            }
            if (unit == 0) {
                encode.PlaceBlocks(stop);
                continue;
            }
            encode.EncodeSegment(unit - 1, stop);
            {
                const std::lock_guard lock(mutex);
                encoded[unit - 1] = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    for (std::size_t i = 0; i < workers; ++i)
        pool.emplace_back(work);
    for (std::size_t k = 0; k < segments; ++k) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return encoded[k]; });
        }
        encode.WriteSegment(k, stop);
        {
            const std::lock_guard lock(mutex);
            ++written;
        }
        changed.notify_all();
    }
}

SegmentParameters DefaultSegmentParameters(const WaveLayout& layout, int64_t inputFrames, long nominalBitrate,
                                           unsigned threads)
{
    const double rate = layout.header.nSamplesPerSec;
    // Without a nominal figure, the most white noise takes at the highest
    // quality: four tenths of the 16-bit samples.
    const double bytesPerSecond = nominalBitrate > 0 ? kBitrateMargin * static_cast<double>(nominalBitrate) / 8
                                                     : 0.4 * rate * layout.header.nChannels * 2;
    const auto frames = [rate](double seconds) { return static_cast<int64_t>(seconds * rate); };
    const int64_t fitsInMemory = frames(kSegmentBytes / bytesPerSecond);
    const int64_t perThread = inputFrames / std::max(threads, 1u);
    return {std::max(std::min(fitsInMemory, perThread), frames(kShortestSegmentSeconds)), frames(kWarmUpSeconds),
            frames(kTrialSeconds), frames(kAgreementSeconds)};
}

bool EncodeFileSegmented(const std::string& inputPath, const std::string& outputPath, float quality,
                         MessageBoxService& messages, unsigned threads, std::stop_token stop)
{
    SegmentedFileEncode encode(inputPath, outputPath, quality);
    if (!encode.Open(messages))
        return false;
    encode.Plan(DefaultSegmentParameters(encode.Layout(), encode.FrameCount(), encode.NominalBitrate(), threads));
    RunSegmentedEncode(encode, threads, stop);
    return encode.Finish(messages);
}
