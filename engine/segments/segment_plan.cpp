#include "engine/segments/segment_plan.h"

#include "engine/vorbis/analysis_state.h"
#include "engine/vorbis/sample_feed.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace tarnwick {

namespace {

// Blocks advance by at most this many frames, so the last block a trial
// looks at lies within this of its end.
constexpr int64_t kLongestBlockAdvance = 4096;
// A start is given up after this many long blocks in a row off the blocks of
// the encode from the start: in a stretch of long blocks the two stay apart.
constexpr int kLongBlocksApart = 4;
// A search that finds a start mostly does within three trials; one that
// finds none would try every start in reach, but the next cut (CutTries) is
// likelier to have one than the rest of these.
constexpr int kMostTrials = 6;

// The envelope detector's history is a few hundred milliseconds long; the
// peak level decays by 6 dB a second, so after a loud passage the state of
// a later encoder meets that of the encode from the start only once the
// sound is as loud as the decayed peak (the encoder before goes on until
// then).
constexpr double kWarmUpSeconds = 4;
constexpr double kTrialSeconds = 2;
// Shorter segments gain less than their warm-up and trials cost.
constexpr double kShortestSegmentSeconds = 10;
// A segment's packets wait in memory until the segment before is written;
// segments are cut to keep them to about this many bytes (up to one and a
// half times as many where whole segments do not fit evenly).
constexpr double kSegmentBytes = 1.5e6;
// White noise comes out at up to this much above the nominal bitrate.
constexpr double kBitrateMargin = 1.25;
// Encoders on every worker gather marks about nine times as fast as one
// encodes; the start trials take about half a second of encoding.
constexpr int64_t kGatheringSpeedUp = 9;
constexpr double kStartingSeconds = 0.5;
// A segment whose start search fails at its cut tries up to eight cuts
// earlier, each a twentieth of a segment before the last: its encoder then
// runs at most 1.4 segments, not the two the encoder before would run on
// alone. A search that fails somewhere mostly finds a start a few seconds
// away, where the sound has moved on.
constexpr double kCutRetreat = 0.05;
constexpr int kCutTries = 9;

int64_t RoundedToStep(int64_t frame)
{
    return (frame + kStartStep / 2) / kStartStep * kStartStep;
}

int64_t PlannedStart(int64_t cut, const SegmentParameters& parameters)
{
    return (cut - parameters.warmUpFrames) / kStartStep * kStartStep;
}

// No encoder could start ahead of a segment shorter than this.
int64_t ShortestSegment(const SegmentParameters& parameters)
{
    return parameters.warmUpFrames + parameters.startSearchFrames + kStartStep;
}

struct TrialResult {
    bool meets = false;
    // The centre of the last block the trial placed.
    int64_t lastCentre = 0;
};

// Places blocks from start for the trial's length and tells whether they
// coincide with the window's from some block on to the end of the trial.
TrialResult RunTrial(WaveSampleReader& reader, const WaveLayout& layout, float quality, int64_t start,
                     const SegmentParameters& parameters, const BlockWindow& window, std::stop_token stop)
{
    TrialResult result;
    VorbisPacketEncoder encoder;
    if (!encoder.Setup(layout.header, quality) || !reader.Seek(start))
        return result;
    const int64_t trialEnd = start + parameters.trialFrames;
    bool met = false;
    bool reachedEnd = false;
    int apart = 0;
    const VorbisPacketEncoder::BlockSink judge = [&](const Block& placed) {
        if (reachedEnd || apart >= kLongBlocksApart)
            return;
        const Block block {placed.centre + start, placed.isLong};
        result.lastCentre = block.centre;
        met = window.Has(block);
        apart = met ? 0 : apart + (block.isLong ? 1 : 0);
        reachedEnd = block.centre >= trialEnd;
    };
    bool dataEnded = false;
    const EncodeStatus status = FeedSamples(
        reader, encoder, [&](int frames) { return encoder.PlaceBlocks(frames, judge); },
        [&] { return reachedEnd || apart >= kLongBlocksApart; }, stop, dataEnded);
    // The blocks coincide at the end of the trial, or of the data.
    result.meets = status == EncodeStatus::Done && met && (reachedEnd || dataEnded);
    return result;
}

} // namespace

SegmentParameters DefaultSegmentParameters(const WaveLayout& layout, int64_t inputFrames, long nominalBitrate,
                                           unsigned workers)
{
    const double rate = layout.header.nSamplesPerSec;
    // Without a nominal figure, the most white noise takes at the highest
    // quality: four tenths of the 16-bit samples.
    const double bytesPerSecond = nominalBitrate > 0 ? kBitrateMargin * static_cast<double>(nominalBitrate) / 8
                                                     : 0.4 * rate * layout.header.nChannels * 2;
    const auto frames = [rate](double seconds) { return static_cast<int64_t>(seconds * rate); };
    // One worker has no one to share segments with, and segments are only
    // spliced where the analysis state can be read.
    const int64_t segment = workers > 1 && AnalysisStateReadable()
        ? std::min(frames(kSegmentBytes / bytesPerSecond), inputFrames / workers)
        : inputFrames;
    const int64_t segmentFrames = std::max(segment, frames(kShortestSegmentSeconds));
    const int64_t warmUp = frames(kWarmUpSeconds);
    return {segmentFrames,
            warmUp,
            frames(kTrialSeconds),
            0,
            warmUp + segmentFrames / kGatheringSpeedUp + frames(kStartingSeconds),
            true,
            static_cast<int64_t>(kCutRetreat * static_cast<double>(segmentFrames)),
            kCutTries};
}

int64_t StartSearchFrames(int longBlockFrames)
{
    // 15 steps of 64 frames: the step count is odd, so successive starts
    // take every place a power of two of 64-frame steps allows.
    return std::max<int64_t>(1, longBlockFrames / 2 / 64) * kStartStep;
}

std::vector<int64_t> PlanSegments(int64_t totalFrames, const SegmentParameters& parameters)
{
    // The first cut must leave room for an encoder to start ahead of it.
    const int64_t shortest = ShortestSegment(parameters);
    int64_t count = std::max<int64_t>(1, totalFrames / std::max<int64_t>(parameters.segmentFrames, 1));
    while (count > 1 && totalFrames / count < shortest)
        --count;
    const int64_t headStart = std::clamp<int64_t>(totalFrames - count * shortest, 0, parameters.headStartFrames);
    std::vector<int64_t> starts {0};
    for (int64_t k = 1; k < count; ++k)
        starts.push_back(headStart + (totalFrames - headStart) * k / count);
    return starts;
}

std::vector<int64_t> CutTries(const std::vector<int64_t>& starts, std::size_t k, const SegmentParameters& parameters)
{
    const int64_t earliest = starts[k - 1] + ShortestSegment(parameters);
    std::vector<int64_t> tries {starts[k]};
    for (int j = 1; j < parameters.cutTries && parameters.cutRetreatFrames > 0; ++j) {
        const int64_t cut = starts[k] - j * parameters.cutRetreatFrames;
        if (cut < earliest)
            break;
        tries.push_back(cut);
    }
    return tries;
}

int64_t EarliestStart(int64_t cut, const SegmentParameters& parameters)
{
    return PlannedStart(cut, parameters) - parameters.startSearchFrames + kStartStep;
}

BlockWindow GridWindowForCut(int64_t cut, const SegmentParameters& parameters)
{
    const int64_t planned = PlannedStart(cut, parameters);
    return {EarliestStart(cut, parameters), planned + parameters.trialFrames + kLongestBlockAdvance, {}};
}

BlockGrid GridForSegments(const std::vector<int64_t>& starts, const std::vector<std::vector<int64_t>>& cutTries,
                          const SegmentParameters& parameters, int shortBlockFrames, int longBlockFrames)
{
    const auto onMarkStep = [](int64_t frame) {
        return frame / VorbisPacketEncoder::kMarkStep * VorbisPacketEncoder::kMarkStep;
    };
    // Pieces of equal length, so that those gathered at the same time are
    // done at the same time.
    const auto pieces = static_cast<int64_t>(starts.size()) - 1;
    const int64_t marksEnd = pieces > 0 ? onMarkStep(starts.back()) : 0;
    std::vector<int64_t> pieceBegins;
    for (int64_t k = 0; k < pieces; ++k)
        pieceBegins.push_back(onMarkStep(marksEnd * k / pieces));
    std::vector<BlockWindow> windows;
    for (std::size_t k = 1; k < cutTries.size(); ++k) {
        for (auto cut = cutTries[k].rbegin(); cut != cutTries[k].rend(); ++cut)
            windows.push_back(GridWindowForCut(*cut, parameters));
    }
    return BlockGrid(std::move(pieceBegins), marksEnd, std::move(windows), shortBlockFrames, longBlockFrames);
}

std::vector<std::size_t> LastWindows(const std::vector<std::vector<int64_t>>& cutTries)
{
    std::vector<std::size_t> last(cutTries.size(), 0);
    std::size_t windows = 0;
    for (std::size_t k = 1; k < cutTries.size(); ++k) {
        windows += cutTries[k].size();
        last[k] = windows - 1;
    }
    return last;
}

std::optional<int64_t> ChooseWarmUpStart(std::FILE* input, const WaveLayout& layout, float quality, int64_t cut,
                                         const SegmentParameters& parameters, const BlockWindow& window,
                                         std::stop_token stop)
{
    const int64_t latest = PlannedStart(cut, parameters);
    const int64_t earliest = EarliestStart(cut, parameters);
    WaveSampleReader reader(input, layout);
    std::set<int64_t> tried;
    // Next candidates first; aimed ones go ahead of the rest.
    std::vector<int64_t> candidates {latest};
    int64_t nextInTurn = latest;
    while (static_cast<int>(tried.size()) < kMostTrials && !stop.stop_requested()) {
        if (candidates.empty()) {
            while (nextInTurn >= earliest && tried.count(nextInTurn) != 0)
                nextInTurn -= kStartStep;
            if (nextInTurn < earliest)
                return std::nullopt;
            candidates.push_back(nextInTurn);
        }
        const int64_t start = candidates.front();
        candidates.erase(candidates.begin());
        if (!tried.insert(start).second)
            continue;
        const TrialResult trial = RunTrial(reader, layout, quality, start, parameters, window, stop);
        if (trial.meets)
            return start;
        // Starting later or earlier by the distance from where this trial's
        // blocks ended up to a block of the encode from the start moves its
        // blocks there, as long as the signal there is alike. A shift that
        // needs no rounding to a step moves them onto that block exactly (in
        // a stretch of long blocks, the one start of the sixteen that fits):
        // those go first, then the nearest starts in step.
        struct Aim {
            int64_t start;
            int64_t offStep;
        };
        std::vector<Aim> aimed;
        for (const Block& block : window.blocks) {
            const int64_t exact = start + block.centre - trial.lastCentre;
            const int64_t shifted = RoundedToStep(exact);
            if (shifted >= earliest && shifted <= latest && tried.count(shifted) == 0)
                aimed.push_back({shifted, std::llabs(shifted - exact)});
        }
        const auto order = [start](const Aim& aim) { return std::pair {aim.offStep, std::llabs(aim.start - start)}; };
        std::sort(aimed.begin(), aimed.end(), [&](const Aim& a, const Aim& b) { return order(a) < order(b); });
        for (auto aim = aimed.rbegin(); aim != aimed.rend(); ++aim)
            candidates.insert(candidates.begin(), aim->start);
    }
    return std::nullopt;
}

} // namespace tarnwick
