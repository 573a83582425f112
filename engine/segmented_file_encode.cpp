/*
 * Encodes one input in segments on several threads and joins them in order into one output. The
 * row's own units open the input and plan the cuts, then write one segment each, and the last one
 * finishes the output. Helping units run a grid pass and encode segments ahead of the writing,
 * each needing the grid's window for its cut. A later segment that has no encoder of its own is
 * covered by the encoder already writing. The progress shared between units is guarded by mutex_,
 * while the encoding itself runs outside it.
 */
#include "engine/segmented_file_encode.h"

#include "engine/stream_serial.h"
#include "engine/wave_sample_reader.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include <sys/stat.h>

namespace {

// The grid pass runs about four times as fast as an encode; counting on
// half that keeps it from starting where it could not get ahead of the
// writing.
constexpr int64_t kGridSpeedUp = 2;

std::optional<std::pair<dev_t, ino_t>> IdentityOf(std::FILE* file)
{
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return std::nullopt;
    return std::pair {status.st_dev, status.st_ino};
}

} // namespace

SegmentedFileEncode::SegmentedFileEncode(const std::string& inputPath, const std::string& outputPath, float quality,
                                         ParametersFor parametersFor)
    : quality_(quality)
    , parametersFor_(std::move(parametersFor))
    , session_(inputPath, outputPath)
{
}

// Once planned, only a segment that a helping unit is still encoding holds the row back; an Open
// one needs no helper's result. planned_ is tested first because segments_ is empty until Open
// fills it.
bool SegmentedFileEncode::OwnUnitReady()
{
    const std::lock_guard lock(mutex_);
    return !planned_ || failure_ || segments_[written_] != Segment::Encoding;
}

std::optional<bool> SegmentedFileEncode::RunOwnUnit(MessageBoxService& messages, std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    if (!planned_) {
        lock.unlock();
        if (!Open(messages))
            return false;
        return std::nullopt;
    }
    if (failure_) {
        lock.unlock();
        return Finish(messages);
    }
    const std::size_t k = written_;
    std::unique_ptr<SegmentEncoder> encoder = std::move(encoders_[k]);
    // Ends the segment's count in SegmentsHeld before the long write starts.
    segments_[k] = Segment::Writing;
    lock.unlock();

    const EncodeStatus status = WriteSegment(k, std::move(encoder), stop);
    lock.lock();
    Record(status, splicer_->ReadError());
    if (status == EncodeStatus::Done)
        ++written_;
    if (!failure_ && written_ < starts_.size())
        return std::nullopt;
    lock.unlock();
    return Finish(messages);
}

// Offers encodes before grid work, the nearest segment first. With written_ at 1 and gridFilled_
// at 3, segments 2 and 3 qualify. The state changes under the same lock as the check, so no
// segment is handed out twice.
RowWork::Unit SegmentedFileEncode::TakeHelpingUnit(std::size_t room)
{
    const std::lock_guard lock(mutex_);
    if (!planned_ || finished_ || failure_ || written_ == segments_.size())
        return {};
    // Segment k needs the grid's window k - 1.
    for (std::size_t k = written_ + 1; room > 0 && k <= gridFilled_ && k < segments_.size(); ++k) {
        if (segments_[k] == Segment::Open) {
            segments_[k] = Segment::Encoding;
            return [this, k](std::stop_token stop) { EncodeSegment(k, stop); };
        }
    }
    if (!gridRunning_ && GridWorthRunning()) {
        gridRunning_ = true;
        return [this](std::stop_token stop) { FillGrid(stop); };
    }
    return {};
}

std::size_t SegmentedFileEncode::SegmentsHeld()
{
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(segments_.begin(), segments_.end(), [](Segment segment) {
        return segment == Segment::Encoding || segment == Segment::Encoded;
    }));
}

bool SegmentedFileEncode::Open(MessageBoxService& messages)
{
    if (!session_.Open(quality_, messages))
        return false;
    inputIdentity_ = IdentityOf(session_.Input());
    const WaveLayout& layout = session_.Layout();
    const int64_t frames = WaveSampleReader(session_.Input(), layout).FrameCount();
    parameters_ = parametersFor_(layout, frames, session_.Encoder().NominalBitrate());
    starts_ = PlanSegments(frames, parameters_);
    splicer_.emplace(session_, layout.header.nChannels, parameters_.agreementFrames);
    const std::lock_guard lock(mutex_);
    segments_.assign(starts_.size(), Segment::Open);
    encoders_.resize(starts_.size());
    // Set last, under the lock: until then other threads get no units and read none of the members
    // filled above. Afterwards starts_ and parameters_ stay unchanged, so units read them without
    // the lock.
    planned_ = true;
    return true;
}

EncodeStatus SegmentedFileEncode::WriteSegment(std::size_t k, std::unique_ptr<SegmentEncoder> encoder,
                                               std::stop_token stop)
{
    if (k == 0) {
        // Helping units start at written_ + 1, so segment 0 always gets its encoder here, on the
        // session's own input.
        auto first = std::make_unique<SegmentEncoder>(session_.TakeInput(), session_.Layout(), 0);
        if (!session_.WriteHeaders(NewStreamSerialNumber()) || !first->Setup(quality_))
            return EncodeStatus::WriteFailed;
        splicer_->Begin(std::move(first));
    } else if (encoder) {
        const EncodeStatus status = splicer_->Add(std::move(encoder), stop);
        if (status != EncodeStatus::Done)
            return status;
    }
    if (k + 1 == starts_.size())
        return splicer_->Finish(stop);
    return splicer_->Continue(starts_[k + 1], EarliestStart(starts_[k + 1], parameters_), stop);
}

bool SegmentedFileEncode::Finish(MessageBoxService& messages)
{
    EncodeStatus status = EncodeStatus::Done;
    int readError = 0;
    {
        const std::lock_guard lock(mutex_);
        // An EncodeSegment still running sees this when it ends and drops its encoder, so none is
        // put back after the clearing below.
        finished_ = true;
        status = failure_.value_or(EncodeStatus::Done);
        readError = readError_;
        for (std::unique_ptr<SegmentEncoder>& encoder : encoders_)
            encoder.reset();
    }
    return session_.Finish(status, readError, messages);
}

void SegmentedFileEncode::EncodeSegment(std::size_t k, std::stop_token stop)
{
    // The window was complete when the unit was handed out.
    const BlockWindow& window = grid_->Window(k - 1);
    const WaveLayout& layout = session_.Layout();
    EncodeStatus status = EncodeStatus::Done;
    int readError = 0;
    std::unique_ptr<SegmentEncoder> encoder;
    FilePtr input = ReopenInput();
    if (!input) {
        status = EncodeStatus::ReadFailed;
        readError = errno;
    } else if (const std::optional<int64_t> start
               = ChooseWarmUpStart(input.get(), layout, quality_, starts_[k], parameters_, window, stop)) {
        encoder = std::make_unique<SegmentEncoder>(std::move(input), layout, *start);
        status = encoder->Setup(quality_) ? encoder->EncodeUntil(SegmentEnd(k), stop) : EncodeStatus::WriteFailed;
        readError = encoder->ReadError();
    }
    // Without an encoder of its own, the one before goes on over the segment.
    const std::lock_guard lock(mutex_);
    Record(status, readError);
    // Set even when no encoder is kept, because OwnUnitReady waits for the state to leave
    // Encoding.
    segments_[k] = Segment::Encoded;
    if (status == EncodeStatus::Done && !finished_ && encoder && !encoder->Packets().Empty())
        encoders_[k] = std::move(encoder);
}

// Works on grid_ without the lock, as gridRunning_ admits one grid unit at a time. Its progress is
// copied under the lock for the threads that choose units.
void SegmentedFileEncode::FillGrid(std::stop_token stop)
{
    EncodeStatus status = EncodeStatus::ReadFailed;
    int readError = 0;
    if (!grid_) {
        if (FilePtr input = ReopenInput()) {
            std::vector<BlockWindow> windows;
            // Segment 0 has no cut before it: four segments give three windows, window k - 1 for
            // segment k.
            for (std::size_t k = 1; k < starts_.size(); ++k)
                windows.push_back(GridWindowForCut(starts_[k], parameters_));
            grid_ = std::make_unique<BlockGridPass>(std::move(input), session_.Layout(), quality_, std::move(windows));
        } else {
            readError = errno;
        }
    }
    if (grid_) {
        status = grid_->FillNext(stop);
        readError = grid_->ReadError();
    }
    const std::lock_guard lock(mutex_);
    Record(status, readError);
    if (grid_) {
        gridFilled_ = grid_->Filled();
        gridFrames_ = grid_->FramesPlaced();
    }
    gridRunning_ = false;
}

// Called with mutex_ held and written_ below the segment count. Looks for an Open segment whose
// cut the grid can reach before the writing does. With the writing at 100 and the grid at 0, a cut
// at 500 qualifies (500 < 800), one at 150 does not (150 < 100 fails).
bool SegmentedFileEncode::GridWorthRunning() const
{
    const int64_t writing = starts_[written_];
    for (std::size_t k = std::max(gridFilled_ + 1, written_ + 1); k < segments_.size(); ++k) {
        if (segments_[k] == Segment::Open && starts_[k] - gridFrames_ < kGridSpeedUp * (starts_[k] - writing))
            return true;
    }
    return false;
}

// Compares device and inode, since the path may lead to another file by now. If Open got no
// identity, every reopening is refused.
FilePtr SegmentedFileEncode::ReopenInput() const
{
    FilePtr input = OpenRegularFileForReading(session_.InputPath());
    if (input && (!inputIdentity_ || IdentityOf(input.get()) != inputIdentity_)) {
        // Another file now; the system has no reason to give.
        errno = 0;
        return nullptr;
    }
    return input;
}

int64_t SegmentedFileEncode::SegmentEnd(std::size_t k) const
{
    // The last segment has no next cut; the largest value lets its encoder run to the end of the
    // input.
    return k + 1 < starts_.size() ? starts_[k + 1] : std::numeric_limits<int64_t>::max();
}

// Called with mutex_ held. The first failure stays, so later ones that follow from it do not
// replace its status or read error.
void SegmentedFileEncode::Record(EncodeStatus status, int readError)
{
    if (status != EncodeStatus::Done && !failure_) {
        failure_ = status;
        readError_ = readError;
    }
}
