#include "engine/segmented_file_encode.h"

#include "engine/stream_serial.h"
#include "engine/wave_sample_reader.h"

#include <cerrno>
#include <limits>

#include <sys/stat.h>

namespace {

std::optional<std::pair<dev_t, ino_t>> IdentityOf(std::FILE* file)
{
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return std::nullopt;
    return std::pair {status.st_dev, status.st_ino};
}

} // namespace

SegmentedFileEncode::SegmentedFileEncode(const std::string& inputPath, const std::string& outputPath, float quality)
    : inputPath_(inputPath)
    , quality_(quality)
    , session_(inputPath, outputPath)
{
}

bool SegmentedFileEncode::Open(MessageBoxService& messages)
{
    if (!session_.Open(quality_, messages))
        return false;
    inputIdentity_ = IdentityOf(session_.Input());
    return true;
}

FilePtr SegmentedFileEncode::ReopenInput() const
{
    FilePtr input = OpenRegularFileForReading(inputPath_);
    if (input && (!inputIdentity_ || IdentityOf(input.get()) != inputIdentity_)) {
        // Another file now; the system has no reason to give.
        errno = 0;
        return nullptr;
    }
    return input;
}

int64_t SegmentedFileEncode::FrameCount() const
{
    return WaveSampleReader(session_.Input(), session_.Layout()).FrameCount();
}

void SegmentedFileEncode::Plan(const SegmentParameters& parameters)
{
    parameters_ = parameters;
    starts_ = PlanSegments(FrameCount(), parameters);
    encoders_.resize(starts_.size());
    std::vector<BlockWindow> windows;
    for (std::size_t k = 1; k < starts_.size(); ++k)
        windows.push_back(GridWindowForCut(starts_[k], parameters));
    grid_ = std::make_unique<BlockGridPass>(std::move(windows));
    splicer_.emplace(session_, Layout().header.nChannels, parameters.agreementFrames);
}

void SegmentedFileEncode::PlaceBlocks(std::stop_token stop)
{
    if (Failed())
        return;
    Record(grid_->Run(session_.Input(), Layout(), quality_, stop), grid_->ReadError());
}

void SegmentedFileEncode::EncodeSegment(std::size_t k, std::stop_token stop)
{
    if (Failed())
        return;
    FilePtr input = ReopenInput();
    if (!input) {
        Record(EncodeStatus::ReadFailed, errno);
        return;
    }
    int64_t start = 0;
    if (k > 0) {
        const BlockWindow* window = grid_->Wait(k - 1);
        if (window == nullptr)
            return; // The pass failed or stopped and said so.
        const std::optional<int64_t> chosen
            = ChooseWarmUpStart(input.get(), Layout(), quality_, starts_[k], parameters_, *window, stop);
        if (!chosen)
            return; // The encoder before goes on over this segment.
        start = *chosen;
    }
    auto encoder = std::make_unique<SegmentEncoder>(std::move(input), Layout(), start);
    if (!encoder->Setup(quality_)) {
        Record(EncodeStatus::WriteFailed);
        return;
    }
    const EncodeStatus status = encoder->EncodeUntil(SegmentEnd(k), stop);
    Record(status, encoder->ReadError());
    if (status == EncodeStatus::Done)
        encoders_[k] = std::move(encoder);
}

void SegmentedFileEncode::WriteSegment(std::size_t k, std::stop_token stop)
{
    if (Failed())
        return;
    EncodeStatus status = EncodeStatus::Done;
    if (k == 0) {
        if (session_.WriteHeaders(NewStreamSerialNumber()))
            splicer_->Begin(std::move(encoders_[0]));
        else
            status = EncodeStatus::WriteFailed;
    } else {
        status = splicer_->Add(std::move(encoders_[k]), SegmentEnd(k), stop);
    }
    if (status == EncodeStatus::Done)
        status = k + 1 < starts_.size() ? splicer_->WriteBefore(EarliestStart(starts_[k + 1], parameters_))
                                        : splicer_->Finish(stop);
    if (status == EncodeStatus::Done)
        ++written_;
    Record(status, splicer_->ReadError());
}

bool SegmentedFileEncode::Finish(MessageBoxService& messages)
{
    EncodeStatus status = written_ == starts_.size() ? EncodeStatus::Done : EncodeStatus::Stopped;
    int readError = 0;
    {
        const std::lock_guard lock(failureMutex_);
        status = failure_.value_or(status);
        readError = readError_;
    }
    return session_.Finish(status, readError, messages);
}

int64_t SegmentedFileEncode::SegmentEnd(std::size_t k) const
{
    if (k + 1 < starts_.size())
        return starts_[k + 1];
    // A single segment is encoded as it is written, as EncodeFile does,
    // rather than held.
    return starts_.size() == 1 ? -1 : std::numeric_limits<int64_t>::max();
}

bool SegmentedFileEncode::Failed()
{
    const std::lock_guard lock(failureMutex_);
    return failure_.has_value();
}

void SegmentedFileEncode::Record(EncodeStatus status, int readError)
{
    const std::lock_guard lock(failureMutex_);
    if (status != EncodeStatus::Done && !failure_) {
        failure_ = status;
        readError_ = readError;
    }
}
