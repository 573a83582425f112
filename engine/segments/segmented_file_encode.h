#pragma once

#include "engine/scheduler/row_work.h"
#include "engine/segments/block_grid.h"
#include "engine/segments/segment_encoder.h"
#include "engine/segments/segment_plan.h"
#include "engine/segments/stream_splicer.h"
#include "engine/vorbis/file_encode_session.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

// One input encoded into the very file EncodeFile makes of it (its serial
// number aside), as the work of one batch row.
//
// Its own units: the first opens the input and the output with EncodeFile's
// checks and messages and cuts the input into segments; each further one
// writes the next segment; the last one also puts the output in place or
// removes it, with EncodeFile's message for a failure. The writing's own
// encoder runs from the first frame and goes on over every segment no
// helping unit took, so on a single worker the row costs what EncodeFile
// costs.
//
// Its helping units: the gathering of one piece of the transient marks, from
// which the block grid finds where the encode from the start places its
// blocks, and the encoder of a segment ahead of the writing whose stretch of
// that grid is known; the writing splices that encoder in when it gets
// there. Where no start of that encoder places its blocks as the encode
// from the start does before the segment's cut, it tries earlier cuts, so
// the encoder before goes on over a short stretch, not the whole segment. The pieces are gathered at the same time, so every segment's
// encoder can start once one piece's time has passed. A failing unit records its
// failure, and the own units then end at once.
class SegmentedFileEncode final : public RowWork {
public:
    using ParametersFor =
        std::function<SegmentParameters(const WaveLayout& layout, int64_t frames, long nominalBitrate)>;

    // progress, when given, follows the frames written.
    SegmentedFileEncode(const std::string& inputPath, const std::string& outputPath, float quality,
                        ParametersFor parametersFor, EncodeProgress* progress = nullptr, OutputOptions options = {});

    bool OwnUnitReady() override;
    std::optional<bool> RunOwnUnit(MessageBoxService& messages, std::stop_token stop) override;
    Unit TakeHelpingUnit(std::size_t room) override;
    std::size_t HelpingUnits(std::size_t room) override;
    // Segments of half a minute or more: their warm-up costs little.
    bool HelpGoesFirst(std::size_t room) override;
    int64_t Length() override;
    std::size_t SegmentsHeld() override;

    // Once the first own unit has run.
    std::size_t SegmentCount() const { return m_plan ? m_plan->starts.size() : 0; }
    // Once done: how many segment encoders took over from the one before,
    // and the longest stretch of the input, in frames, whose packets one
    // encoder made alone.
    int TakeOvers() const;
    int64_t LongestStretchAlone() const;

private:
    enum class Segment { Open, Encoding, Encoded, Writing };
    enum class Piece { Open, Gathering, Gathered };
    // Where a segment's encoder begins to be the stream's, with the carried
    // states of its packets up to there; no cut when the segment has no
    // encoder. Never changed once told.
    struct Opening {
        std::optional<int64_t> cut;
        std::vector<SegmentEncoder::CarriedStateAt> states;
    };
    // A helping unit to hand out: the encoder of a segment, or the gathering
    // of a piece of the marks.
    struct Help {
        std::optional<std::size_t> segment;
        std::optional<std::size_t> piece;
    };

    bool Open(MessageBoxService& messages);
    EncodeStatus WriteSegment(std::size_t k, std::unique_ptr<SegmentEncoder> encoder, std::stop_token stop);
    bool Finish(MessageBoxService& messages);
    void EncodeSegment(std::size_t k, std::stop_token stop);
    // Through the warm-up to the cut the segment begins at and a little past
    // it, telling the states it has made there, then on until the next
    // encoder takes over: what the two would both encode after they meet is
    // encoded once.
    EncodeStatus EncodeSegmentFrom(std::size_t k, int64_t cut, SegmentEncoder& encoder, std::stop_token stop);
    void GatherPiece(std::size_t k, std::stop_token stop);
    // Whether helping units may still be handed out at all; called with
    // m_mutex held, as the two below.
    bool HelpGoesOn() const;
    // Whether segment k is open, its windows known and its encoder worth it.
    bool SegmentWorthEncoding(std::size_t k) const;
    // Whether the grid's windows of every cut segment k may try are complete.
    bool WindowsKnown(std::size_t k) const;
    // Goes on with current, through encodeUntil(until, streams) (which may
    // write the packets before streams as it goes), to where the encoder of
    // segment k + 1 takes over: up to the earliest start of the earliest cut
    // that segment may try, then a step at a time until its encoder has told
    // where it begins, then up to that start and on until the two meet, at
    // most to the last state it told. Without such an encoder, or until it
    // tells, up to the planned cut.
    using EncodeUntil = std::function<EncodeStatus(int64_t until, int64_t streams)>;
    EncodeStatus GoOnUntilNextTakesOver(std::size_t k, SegmentEncoder& current, const EncodeUntil& encodeUntil,
                                        std::stop_token stop);
    // Whether piece j is still to gather and an open segment worth helping
    // waits for it.
    bool PieceWorthGathering(std::size_t j) const;
    // Whether an encoder of its own, its warm-up, start search and the marks
    // it still waits for included, can finish segment k well before the writing
    // would by itself, as estimated from the segment lengths, so that a split
    // is not meant to make a file slower than one core.
    bool WorthHelping(std::size_t k) const;
    // The helping unit worth running now; called with m_mutex held.
    Help NextHelp(std::size_t room) const;
    // The input once more, with a reading of its own; nothing when the path
    // no longer leads to the file first opened.
    FilePtr ReopenInput() const;
    int64_t SegmentEnd(std::size_t k) const;
    // Keeps the first failure, with the system's reason for a failed read;
    // called with m_mutex held.
    void Record(EncodeStatus status, int readError);

    float m_quality;
    ParametersFor m_parametersFor;
    FileEncodeSession m_session;
    // Which file the input first opened is.
    std::optional<FileIdentity> m_inputIdentity;
    // The writing's splicer, made by the first own unit before the plan is
    // published; only its WrittenUpTo is read by others.
    std::optional<StreamSplicer> m_splicer;

    // What the first own unit learns of the file. The batch asks its
    // questions (OwnUnitReady, HelpingUnits, HelpGoesFirst, Length, ...) at
    // any time, also while that unit opens the input, so every answer reads
    // the row's state under m_mutex alone, and the file's facts only through
    // m_plan: published under m_mutex once they are all known, never changed
    // after, and so read without the lock by every unit that follows.
    struct Plan {
        int64_t frames = 0;
        std::vector<int64_t> starts;
        // The cuts segment k may try (none for the first), and the grid's
        // window of the first of them.
        std::vector<std::vector<int64_t>> cutTries;
        std::vector<std::size_t> lastWindows;
        SegmentParameters parameters;
        // Segments at least this long go before the next row.
        int64_t helpFirstFrames = 0;
    };

    std::mutex m_mutex;
    std::optional<Plan> m_plan;
    bool m_finished = false;
    std::vector<Segment> m_segments;
    std::vector<std::unique_ptr<SegmentEncoder>> m_encoders;
    // The next segment to write.
    std::size_t m_written = 0;
    // Segment k waits for the grid's window k - 1, which needs the pieces
    // before its cut.
    std::optional<BlockGrid> m_grid;
    std::vector<Piece> m_pieces;
    // Of segment k, once its encoder is past its cut or has given up.
    std::vector<std::optional<Opening>> m_openings;
    std::optional<EncodeStatus> m_failure;
    int m_readError = 0;
};

} // namespace tarnwick
