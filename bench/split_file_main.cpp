// Encodes one WAV file cut into segments on several workers, as the batch
// does, and prints how many segments it was cut into, how many of their
// encoders took over from the one before, and the longest stretch of the
// file one encoder made alone as a share of the file:
//   bench_split_file <input.wav> <output.ogg> <quality> <jobs>
#include "engine/scheduler/row_scheduler.h"
#include "engine/segments/segmented_file_encode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tarnwick {

namespace {

// The row's own work, which tells its counts once it is done.
class CountedWork final : public RowWork {
public:
    struct Counts {
        std::size_t segments = 0;
        int takeOvers = 0;
        double longestShare = 0;
    };

    CountedWork(const char* input, const char* output, float quality, unsigned jobs, Counts& counts)
        : m_work(input, output, quality,
                 [jobs](const WaveLayout& layout, int64_t frames, long bitrate) {
                     return DefaultSegmentParameters(layout, frames, bitrate, jobs);
                 })
        , m_counts(counts)
    {
        m_work.WhenRoomFreed([this] { RoomFreed(); });
    }

    bool OwnUnitReady() override { return m_work.OwnUnitReady(); }
    std::optional<bool> RunOwnUnit(MessageBoxService& messages, std::stop_token stop) override
    {
        const std::optional<bool> converted = m_work.RunOwnUnit(messages, stop);
        if (converted) {
            m_counts.segments = m_work.SegmentCount();
            m_counts.takeOvers = m_work.TakeOvers();
            m_counts.longestShare = m_work.Length() > 0
                ? static_cast<double>(m_work.LongestStretchAlone()) / static_cast<double>(m_work.Length())
                : 0;
        }
        return converted;
    }
    Unit TakeHelpingUnit(std::size_t room) override { return m_work.TakeHelpingUnit(room); }
    std::size_t HelpingUnits(std::size_t room) override { return m_work.HelpingUnits(room); }
    std::size_t SegmentsHeld() override { return m_work.SegmentsHeld(); }

private:
    SegmentedFileEncode m_work;
    Counts& m_counts;
};

} // namespace

} // namespace tarnwick

int main(int argc, char** argv)
{
    using namespace tarnwick;
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <input.wav> <output.ogg> <quality> <jobs>\n", argv[0]);
        return 2;
    }
    const float quality = std::strtof(argv[3], nullptr);
    const auto jobs = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));
    CountedWork::Counts counts;
    RowScheduler scheduler({argv[2]}, jobs, [&](size_t, std::optional<size_t>) {
        return std::make_unique<CountedWork>(argv[1], argv[2], quality, jobs, counts);
    });
    const RowScheduler::RowOutcome* outcome = nullptr;
    while (outcome == nullptr)
        outcome = scheduler.Wait(0, {}, std::chrono::seconds(1));
    if (outcome == nullptr || !outcome->converted) {
        std::fprintf(stderr, "%s: the file was not converted\n", argv[0]);
        return 1;
    }
    std::printf("%zu %d %.3f\n", counts.segments, counts.takeOvers, counts.longestShare);
    return 0;
}
