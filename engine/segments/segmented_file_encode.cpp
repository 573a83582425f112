/*
 * Encodes one wave input by cutting it into segments that several workers can encode at once,
 * while a single writer joins their packets in order. The first own unit opens the files and
 * publishes a fixed plan under m_mutex; later ones write a segment each, and the last closes the
 * session. Meanwhile helping units gather transient marks for the block grid, or encode segments
 * ahead of the writer once the grid covers their cuts. Neighbouring encoders meet through
 * m_openings: the later one tells where it begins, the earlier one runs on to there. Long work
 * runs without the lock.
 */
#include "engine/segments/segmented_file_encode.h"

#include "engine/vorbis/stream_serial.h"
#include "engine/wave/wave_sample_reader.h"

#include <algorithm>
#include <cerrno>

namespace tarnwick {

namespace {

// A helping encoder must be able to finish its segment this much sooner
// than the writing would alone: its take-over may come late or not at all.
constexpr double kHelpMargin = 1.25;
// Segments at least this long go before the next row.
constexpr int64_t kHelpFirstSeconds = 30;
// Gathering marks and the start trials take about fifteen times less than
// an encode; counting on eight keeps helping where it could not pay.
constexpr int64_t kPlacingSpeedUp = 8;

} // namespace

SegmentedFileEncode::SegmentedFileEncode(const std::string& inputPath, const std::string& outputPath, float quality,
                                         ParametersFor parametersFor, EncodeProgress* progress, OutputOptions options)
    : m_quality(quality)
    , m_parametersFor(std::move(parametersFor))
    , m_session(inputPath, outputPath, progress, options)
{
}

// Not ready only while a helping unit still encodes the segment to be written next. A yes stays
// true until the own unit runs: helpers are given segments from m_written + 1 on, so segment
// m_written cannot turn to Encoding any more.
bool SegmentedFileEncode::OwnUnitReady()
{
    const std::lock_guard lock(m_mutex);
    return !m_plan || m_failure || m_segments[m_written] != Segment::Encoding;
}

// An empty result means another own unit must follow; true or false is the row's final outcome.
// Expects OwnUnitReady to have said yes, since it does not check again whether a helper is still
// at segment m_written.
std::optional<bool> SegmentedFileEncode::RunOwnUnit(MessageBoxService& messages, std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    if (!m_plan) {
        // Open locks m_mutex itself to publish the plan, and one thread must not lock a std::mutex
        // twice.
        lock.unlock();
        if (!Open(messages))
            return false;
        return std::nullopt;
    }
    if (m_failure) {
        lock.unlock();
        return Finish(messages);
    }
    const std::size_t k = m_written;
    // Null when no helper took the segment or the helper kept no encoder; WriteSegment then lets
    // the current encoder run on.
    std::unique_ptr<SegmentEncoder> encoder = std::move(m_encoders[k]);
    // SegmentsHeld counts an Encoded segment until its state becomes Writing, so only then is room
    // freed. RoomFreed is called without the lock, so that questions put to this row from there
    // can take m_mutex.
    const bool wasHeld = m_segments[k] == Segment::Encoded;
    m_segments[k] = Segment::Writing;
    lock.unlock();
    if (wasHeld)
        RoomFreed();

    const EncodeStatus status = WriteSegment(k, std::move(encoder), stop);
    lock.lock();
    Record(status, m_splicer->ReadError());
    if (status == EncodeStatus::Done)
        ++m_written;
    // A helper may have failed while this segment was written, so the recorded failure decides,
    // not just this unit's status.
    if (!m_failure && m_written < m_plan->starts.size())
        return std::nullopt;
    lock.unlock();
    return Finish(messages);
}

// Choosing the work and marking it happen under one lock, so two workers cannot be handed the same
// segment or piece.
RowWork::Unit SegmentedFileEncode::TakeHelpingUnit(std::size_t room)
{
    const std::lock_guard lock(m_mutex);
    const Help help = NextHelp(room);
    if (help.segment) {
        const std::size_t k = *help.segment;
        m_segments[k] = Segment::Encoding;
        return [this, k](std::stop_token stop) { EncodeSegment(k, stop); };
    }
    if (help.piece) {
        const std::size_t k = *help.piece;
        m_pieces[k] = Piece::Gathering;
        return [this, k](std::stop_token stop) { GatherPiece(k, stop); };
    }
    return {};
}

std::size_t SegmentedFileEncode::HelpingUnits(std::size_t room)
{
    const std::lock_guard lock(m_mutex);
    if (!HelpGoesOn())
        return 0;
    std::size_t segments = 0;
    for (std::size_t k = m_written + 1; k < m_segments.size(); ++k)
        segments += SegmentWorthEncoding(k) ? 1u : 0u;
    std::size_t pieces = 0;
    for (std::size_t j = 0; j < m_pieces.size(); ++j)
        pieces += PieceWorthGathering(j) ? 1u : 0u;
    // Room limits segment encoders only. With 3 segments worth encoding, room for 1 and 2 pieces
    // worth gathering, the answer is 3.
    return std::min(segments, room) + pieces;
}

bool SegmentedFileEncode::HelpGoesFirst(std::size_t room)
{
    const std::lock_guard lock(m_mutex);
    const Help help = NextHelp(room);
    // Help exists only with a published plan and a segment after the first, so starts[1] can be
    // read here. At 44,100 frames a second it must reach 30 * 44,100 = 1,323,000.
    return (help.segment || help.piece) && m_plan->starts[1] >= m_plan->helpFirstFrames;
}

int64_t SegmentedFileEncode::Length()
{
    const std::lock_guard lock(m_mutex);
    return m_plan ? m_plan->frames : 0;
}

int SegmentedFileEncode::TakeOvers() const
{
    return m_splicer ? static_cast<int>(m_splicer->TakeOvers().size()) : 0;
}

int64_t SegmentedFileEncode::LongestStretchAlone() const
{
    if (!m_plan)
        return 0;
    int64_t longest = 0;
    int64_t from = 0;
    for (const int64_t takeOver : m_splicer->TakeOvers()) {
        longest = std::max(longest, takeOver - from);
        from = takeOver;
    }
    // The stretch after the last take-over is counted here. Take-overs at 300 and 500 in 1,000
    // frames give stretches of 300, 200 and 500, so 500.
    return std::max(longest, m_plan->frames - from);
}

// Prefers the earliest segment ready to encode, as the writing reaches it soonest. Without room it
// still offers a piece, which holds no encoder.
SegmentedFileEncode::Help SegmentedFileEncode::NextHelp(std::size_t room) const
{
    if (!HelpGoesOn())
        return {};
    for (std::size_t k = m_written + 1; room > 0 && k < m_segments.size(); ++k) {
        if (SegmentWorthEncoding(k))
            return {k, std::nullopt};
    }
    for (std::size_t j = 0; j < m_pieces.size(); ++j) {
        if (PieceWorthGathering(j))
            return {std::nullopt, j};
    }
    return {};
}

// The grid, pieces and segments are filled together with the plan, so the checks that dereference
// them must come after this one has passed.
bool SegmentedFileEncode::HelpGoesOn() const
{
    return m_plan && !m_finished && !m_failure && m_written < m_segments.size();
}

bool SegmentedFileEncode::SegmentWorthEncoding(std::size_t k) const
{
    // Segment k's start search needs the grid's windows of its cuts.
    return m_segments[k] == Segment::Open && WindowsKnown(k) && WorthHelping(k);
}

std::size_t SegmentedFileEncode::SegmentsHeld()
{
    const std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_segments.begin(), m_segments.end(), [](Segment segment) {
        return segment == Segment::Encoding || segment == Segment::Encoded;
    }));
}

bool SegmentedFileEncode::Open(MessageBoxService& messages)
{
    if (!m_session.Open(m_quality, messages))
        return false;
    // Kept so that ReopenInput can tell whether the path still leads to this file.
    m_inputIdentity = IdentityOf(m_session.Input());
    const WaveLayout& layout = m_session.Layout();
    Plan plan;
    plan.frames = WaveSampleReader(m_session.Input(), layout).FrameCount();
    plan.parameters = m_parametersFor(layout, plan.frames, m_session.Encoder().NominalBitrate());
    // Replaces whatever parametersFor set, and must precede PlanSegments and CutTries, which take
    // the parameters.
    plan.parameters.startSearchFrames = StartSearchFrames(m_session.Encoder().LongBlockFrames());
    plan.starts = PlanSegments(plan.frames, plan.parameters);
    plan.cutTries.resize(plan.starts.size());
    for (std::size_t k = 1; k < plan.starts.size(); ++k)
        plan.cutTries[k] = CutTries(plan.starts, k, plan.parameters);
    plan.lastWindows = LastWindows(plan.cutTries);
    plan.helpFirstFrames = kHelpFirstSeconds * static_cast<int64_t>(layout.header.nSamplesPerSec);
    m_splicer.emplace(m_session);
    const std::lock_guard lock(m_mutex);
    m_grid.emplace(GridForSegments(plan.starts, plan.cutTries, plan.parameters, m_session.Encoder().ShortBlockFrames(),
                                   m_session.Encoder().LongBlockFrames()));
    m_pieces.assign(m_grid->PieceCount(), Piece::Open);
    m_openings.resize(plan.starts.size());
    m_segments.assign(plan.starts.size(), Segment::Open);
    m_encoders.resize(plan.starts.size());
    // Moved last, since the lines above still read plan. Helpers see either no plan or all the
    // state that goes with it.
    m_plan = std::move(plan);
    return true;
}

EncodeStatus SegmentedFileEncode::WriteSegment(std::size_t k, std::unique_ptr<SegmentEncoder> encoder,
                                               std::stop_token stop)
{
    if (k == 0) {
        // The first encoder takes over the session's own input; helpers open theirs anew. The
        // headers must go out before any packet does.
        auto first = std::make_unique<SegmentEncoder>(m_session.TakeInput(), m_session.Layout(), 0);
        if (!m_session.WriteHeaders(NewStreamSerialNumber()) || !first->Setup(m_quality))
            return EncodeStatus::WriteFailed;
        m_splicer->Begin(std::move(first));
    } else if (encoder) {
        // Whether the new encoder takes over or the old one goes on, m_splicer->Current() names
        // the right one afterwards.
        const EncodeStatus status = m_splicer->Add(std::move(encoder), stop);
        if (status != EncodeStatus::Done)
            return status;
    }
    if (k + 1 == m_plan->starts.size())
        return m_splicer->Finish(stop);
    return GoOnUntilNextTakesOver(
        k, m_splicer->Current(),
        [&](int64_t until, int64_t streams) { return m_splicer->Continue(until, streams, stop); }, stop);
}

bool SegmentedFileEncode::Finish(MessageBoxService& messages)
{
    EncodeStatus status = EncodeStatus::Done;
    int readError = 0;
    std::vector<std::unique_ptr<SegmentEncoder>> unused;
    {
        const std::lock_guard lock(m_mutex);
        // Stops further help and makes a helper that ends later drop its encoder, instead of
        // storing it in the vector moved away below.
        m_finished = true;
        status = m_failure.value_or(EncodeStatus::Done);
        readError = m_readError;
        unused = std::move(m_encoders);
    }
    // Encoders are torn down and their inputs closed outside the lock.
    unused.clear();
    return m_session.Finish(status, readError, messages);
}

void SegmentedFileEncode::EncodeSegment(std::size_t k, std::stop_token stop)
{
    const WaveLayout& layout = m_session.Layout();
    EncodeStatus status = EncodeStatus::Done;
    int readError = 0;
    std::unique_ptr<SegmentEncoder> encoder;
    FilePtr input = ReopenInput();
    if (!input) {
        status = EncodeStatus::ReadFailed;
        readError = errno;
    } else {
        // The windows of every cut tried were complete when the unit was
        // handed out.
        const std::vector<int64_t>& tries = m_plan->cutTries[k];
        // Try j uses the window j places before the last: with last window 5, the third try (j =
        // 2) reads window 3. Finding no start at any cut leaves the status Done, as that is no
        // failure.
        for (std::size_t j = 0; j < tries.size() && !encoder && !stop.stop_requested(); ++j) {
            const BlockWindow& window = m_grid->Window(m_plan->lastWindows[k] - j);
            if (const std::optional<int64_t> start =
                    ChooseWarmUpStart(input.get(), layout, m_quality, tries[j], m_plan->parameters, window, stop)) {
                // The encoder now owns the input. The loop ends once an encoder exists, so the
                // emptied pointer is not used for another try.
                encoder = std::make_unique<SegmentEncoder>(std::move(input), layout, *start);
                status = encoder->Setup(m_quality) ? EncodeSegmentFrom(k, tries[j], *encoder, stop)
                                                   : EncodeStatus::WriteFailed;
                readError = encoder->ReadError();
            }
        }
    }
    // Without an encoder of its own, the one before goes on over the segment.
    const std::lock_guard lock(m_mutex);
    Record(status, readError);
    // Set whatever the outcome, because the own unit waits as long as this says Encoding.
    m_segments[k] = Segment::Encoded;
    // An opening without a cut tells the encoder before to stop looking for this one and go on to
    // the planned cut.
    if (!encoder)
        m_openings[k] = Opening {};
    // StreamSplicer::Add reads the first packet's granule, so an encoder without packets must not
    // be kept.
    if (status == EncodeStatus::Done && !m_finished && encoder && !encoder->Packets().Empty())
        m_encoders[k] = std::move(encoder);
}

EncodeStatus SegmentedFileEncode::EncodeSegmentFrom(std::size_t k, int64_t cut, SegmentEncoder& encoder,
                                                    std::stop_token stop)
{
    // The states are told a little past the cut, so that the encoder before
    // can meet this one there by itself, where a quiet stretch keeps the two
    // apart at the cut, instead of the writing going on with it alone.
    EncodeStatus status = encoder.EncodeUntil(cut + m_plan->parameters.warmUpFrames, stop);
    if (status != EncodeStatus::Done)
        return status;
    {
        const std::lock_guard lock(m_mutex);
        m_openings[k] = Opening {cut, encoder.CarriedStates()};
    }
    if (k + 1 == m_plan->starts.size())
        return encoder.EncodeUntil(m_plan->frames, stop);
    // The second bound is ignored: a helper writes nothing, and its packets stay in the encoder
    // until the writing splices them in.
    return GoOnUntilNextTakesOver(
        k, encoder, [&](int64_t until, int64_t) { return encoder.EncodeUntil(until, stop); }, stop);
}

EncodeStatus SegmentedFileEncode::GoOnUntilNextTakesOver(std::size_t k, SegmentEncoder& current,
                                                         const EncodeUntil& encodeUntil, std::stop_token stop)
{
    // Callers handle the last segment themselves, so k + 1 exists and has cuts to try. The first
    // try is the planned cut, the last one the earliest.
    const std::vector<int64_t>& tries = m_plan->cutTries[k + 1];
    const int64_t surely = EarliestStart(tries.back(), m_plan->parameters);
    const int64_t latest = EarliestStart(tries.front(), m_plan->parameters);
    // No encoder of the next segment can start before this point, so the stretch up to it needs no
    // waiting and its packets may be written.
    EncodeStatus status = encodeUntil(surely, surely);
    for (;;) {
        const Opening* next = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            // Set once and never changed after, so read outside the lock.
            next = m_openings[k + 1] ? &*m_openings[k + 1] : nullptr;
        }
        if (status != EncodeStatus::Done || current.Ended())
            return status;
        if (next && next->cut) {
            const int64_t nextStart = EarliestStart(*next->cut, m_plan->parameters);
            status = encodeUntil(nextStart, nextStart);
            // With no states told, the meeting is sought no further than the cut itself.
            const int64_t told = next->states.empty() ? *next->cut : next->states.back().granule;
            return status == EncodeStatus::Done ? current.EncodeUntilMet(told, next->states, stop) : status;
        }
        // Without an encoder of the next segment, or before it has told,
        // this one goes on up to the planned cut.
        if (next || current.LastGranule() >= latest)
            return encodeUntil(tries.front(), surely);
        // A second at a time, a quarter of the warm-up.
        status = encodeUntil(std::min(latest, current.LastGranule() + m_plan->parameters.warmUpFrames / 4), surely);
    }
}

void SegmentedFileEncode::GatherPiece(std::size_t k, std::stop_token stop)
{
    MarkPiece piece;
    if (FilePtr input = ReopenInput()) {
        piece = GatherTransientMarks(input.get(), m_session.Layout(), m_quality, m_grid->PieceBegin(k),
                                     m_grid->PieceEnd(k), stop);
    } else {
        piece.status = EncodeStatus::ReadFailed;
        piece.readError = errno;
    }
    const std::lock_guard lock(m_mutex);
    Record(piece.status, piece.readError);
    // A failed piece counts as Gathered too, so it is not handed out again; only a complete one
    // reaches the grid.
    m_pieces[k] = Piece::Gathered;
    if (piece.status == EncodeStatus::Done)
        m_grid->Add(k, std::move(piece));
}

bool SegmentedFileEncode::PieceWorthGathering(std::size_t j) const
{
    if (m_pieces[j] != Piece::Open)
        return false;
    for (std::size_t k = m_written + 1; k < m_segments.size(); ++k) {
        // A piece beginning at 1,000,000 can serve a segment starting at 1,200,000, but not one
        // starting at 900,000.
        if (m_segments[k] == Segment::Open && m_plan->starts[k] > m_grid->PieceBegin(j) && WorthHelping(k))
            return true;
    }
    return false;
}

// Compares a helper's whole cost with what the writing has left up to the segment's end. For a
// segment from 2,000,000 to 3,000,000, known windows, a warm-up of 176,400 and trials of 40,000,
// helping costs 80,000 / 8 + 176,400 + 1,000,000 = 1,186,400, or 1,483,000 with the margin. With
// the writing at 1,500,000 it pays (1,500,000 left); at 1,600,000 it does not.
bool SegmentedFileEncode::WorthHelping(std::size_t k) const
{
    if (!m_plan->parameters.helpOnlyWhereItPays)
        return true;
    // Frames of encoding work, blocks placed counting for a fraction; the
    // start search mostly ends within a couple of trials.
    const int64_t end = SegmentEnd(k);
    // Callers pass k of at least 1, so k - 1 does not wrap. Only one piece is counted, as the
    // pieces are gathered side by side.
    const int64_t gridLeft = WindowsKnown(k) ? 0 : m_grid->PieceEnd(k - 1) - m_grid->PieceBegin(k - 1);
    const int64_t search = 2 * m_plan->parameters.trialFrames;
    const int64_t helping =
        (gridLeft + search) / kPlacingSpeedUp + m_plan->parameters.warmUpFrames + (end - m_plan->starts[k]);
    // The written position can lag behind the segment being written, as packets a later encoder
    // might replace are held back; the segment's start is then the better estimate.
    const int64_t writing = std::max(m_plan->starts[m_written], m_splicer->WrittenUpTo());
    return kHelpMargin * static_cast<double>(helping) < static_cast<double>(end - writing);
}

// Callers read errno right after a null result, so nothing that might change it should come
// between.
FilePtr SegmentedFileEncode::ReopenInput() const
{
    FilePtr input = OpenRegularFileForReading(m_session.InputPath());
    if (input && (!m_inputIdentity || IdentityOf(input.get()) != m_inputIdentity)) {
        // Another file now; the system has no reason to give.
        errno = 0;
        return nullptr;
    }
    return input;
}

// The windows of earlier cuts have lower numbers, so checking the last covers them all. With 3
// filled, last window 2 is known and 3 is not.
bool SegmentedFileEncode::WindowsKnown(std::size_t k) const
{
    return m_plan->lastWindows[k] < m_grid->Filled();
}

int64_t SegmentedFileEncode::SegmentEnd(std::size_t k) const
{
    return k + 1 < m_plan->starts.size() ? m_plan->starts[k + 1] : m_plan->frames;
}

// Status and read error are set as a pair, so the message given in Finish belongs to one and the
// same failure. Done changes nothing, which lets callers pass any result.
void SegmentedFileEncode::Record(EncodeStatus status, int readError)
{
    if (status != EncodeStatus::Done && !m_failure) {
        m_failure = status;
        m_readError = readError;
    }
}

} // namespace tarnwick
