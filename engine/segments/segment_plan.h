#pragma once

#include "engine/segments/block_grid.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace tarnwick {

// How one input is cut into segments that encoders take in parallel, all
// lengths in frames.
struct SegmentParameters {
    // The length segments are cut to: as many whole ones as fit, so each is
    // at least this long and shorter than two of it, and an input shorter
    // than two is not cut.
    int64_t segmentFrames = 0;
    // How far before its segment an encoder starts, so that its analysis
    // state has met that of the encode from the start by then, for most
    // sound.
    int64_t warmUpFrames = 0;
    // How long a trial that only places blocks runs to tell whether an
    // encoder started at some frame places them as the encode from the
    // start does.
    int64_t trialFrames = 0;
    // How far before its planned start an encoder may start instead; see
    // StartSearchFrames.
    int64_t startSearchFrames = 0;
    // How much longer the first segment is than the others: its encoder
    // starts at once, at the first frame, while every other one first waits
    // for its piece of the marks, searches its start and warms up. So they
    // all end at about the same time.
    int64_t headStartFrames = 0;
    // Helping units are handed out only where they can be expected to pay:
    // where an encoder of its own can finish a segment well before the
    // writing would alone. Without it, every segment that can get an
    // encoder of its own gets one.
    bool helpOnlyWhereItPays = false;
    // Where no start meets the blocks of the encode from the start before a
    // cut, the segment's encoder tries earlier cuts, this far apart, up to
    // cutTries cuts in all, the planned one first: the encoder before then
    // stops there, and only the stretch between is encoded by one encoder
    // more than planned, never the whole segment.
    int64_t cutRetreatFrames = 0;
    int cutTries = 1;
};

// The segment parameters for an input with this layout and frame count,
// encoded at nominalBitrate (0 or less when not known) on `workers` workers.
// An input is never cut for one worker, nor when shorter than two of the
// shortest segments that pay for their warm-up.
SegmentParameters DefaultSegmentParameters(const WaveLayout& layout, int64_t inputFrames, long nominalBitrate,
                                           unsigned workers);

// Encoders start only at multiples of this: blocks advance by multiples of
// 64 frames, and the envelope detector refreshes a running sum every 15
// steps of 64, so only such starts can meet the blocks and the analysis of
// the encode from the start.
inline constexpr int64_t kStartStep = 64 * 15;
// How far the start search reaches for a stream whose long blocks are this
// long: starts a step apart fall on every multiple of 64 within the advance
// of a long block (half its length), so some start can meet the blocks of
// the encode from the start however a stretch of long blocks lies. (Not
// always: how many short blocks an encoder begins with depends on the sound
// it begins in, so in a long stretch of tonal sound the one start that
// would fit may begin with a short block too many or too few; CutTries.)
int64_t StartSearchFrames(int longBlockFrames);

// Where the segments of an input of totalFrames frames begin: 0, then one
// cut per further segment. Segments are of equal length but the first, which
// is longer by the head start where the others leave room for it, and never
// so short that no encoder could start ahead of one.
std::vector<int64_t> PlanSegments(int64_t totalFrames, const SegmentParameters& parameters);

// The cuts the segment that begins at starts[k] (k >= 1) may begin at
// instead, in the order they are tried: the planned one, then earlier ones,
// never so early that the segment before would be shorter than a segment
// may be.
std::vector<int64_t> CutTries(const std::vector<int64_t>& starts, std::size_t k, const SegmentParameters& parameters);

// The earliest frame the encoder for the segment that begins at cut may
// start at; the packets before it are made by the encoders before alone.
int64_t EarliestStart(int64_t cut, const SegmentParameters& parameters);

// The stretch of blocks of the encode from the start that choosing the start
// of the encoder for the segment that begins at cut needs.
BlockWindow GridWindowForCut(int64_t cut, const SegmentParameters& parameters);

// The grid the segments that begin at starts need, with the cuts each may
// try (cutTries[k] for segment k, as CutTries gives them): a window for
// every cut tried, in the order of the frames, from as many pieces of marks
// of equal length up to the last cut as there are cuts. The window of the
// planned cut of segment k is the last of that segment's, and the one of
// its try j lies j windows before it.
BlockGrid GridForSegments(const std::vector<int64_t>& starts, const std::vector<std::vector<int64_t>>& cutTries,
                          const SegmentParameters& parameters, int shortBlockFrames, int longBlockFrames);
// The index of that window of the planned cut of each segment (0 for the
// first, which has none).
std::vector<std::size_t> LastWindows(const std::vector<std::vector<int64_t>>& cutTries);

// A frame before cut, at least the warm-up ahead of it, where an encoder
// places its blocks as the encode from the start does by the end of a trial;
// nothing when no such start was found, or on a read failure or a stop.
std::optional<int64_t> ChooseWarmUpStart(std::FILE* input, const WaveLayout& layout, float quality, int64_t cut,
                                         const SegmentParameters& parameters, const BlockWindow& window,
                                         std::stop_token stop);

} // namespace tarnwick
