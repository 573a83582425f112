#pragma once

#include "engine/block_grid.h"
#include "engine/file_encode_session.h"
#include "engine/segment_encoder.h"
#include "engine/segment_plan.h"
#include "engine/stream_splicer.h"

#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// One input encoded by several encoders at once into the very file EncodeFile
// makes of it, cut into work units that a scheduler runs on its threads:
//   PlaceBlocks()      the pass that finds where the encode from the start
//                      places its blocks; segments after the first wait for
//                      it, so it must run before or beside them;
//   EncodeSegment(k)   one per segment, on any thread, in any order;
//   WriteSegment(k)    in order from 0, each once EncodeSegment(k) returned.
// A unit that fails records the failure, and the units after it end early.
// Finish then shows EncodeFile's message for it and leaves no output.
class SegmentedFileEncode {
public:
    SegmentedFileEncode(const std::string& inputPath, const std::string& outputPath, float quality);

    // The checks and messages of EncodeFile before its first sample.
    bool Open(MessageBoxService& messages);
    const WaveLayout& Layout() const { return session_.Layout(); }
    // Whole frames in the input's data.
    int64_t FrameCount() const;
    // The bits per second the encoder aims at; 0 or less when not known.
    long NominalBitrate() { return session_.Encoder().NominalBitrate(); }

    // Cuts the input into segments, after Open.
    void Plan(const SegmentParameters& parameters);
    std::size_t SegmentCount() const { return starts_.size(); }

    void PlaceBlocks(std::stop_token stop);
    void EncodeSegment(std::size_t k, std::stop_token stop);
    void WriteSegment(std::size_t k, std::stop_token stop);

    // Once no unit runs: puts the output in place when every segment was
    // written, otherwise removes it, with the message of the failure.
    bool Finish(MessageBoxService& messages);

    // How many segment encoders took over from the one before.
    int TakeOvers() const { return splicer_ ? splicer_->TakeOvers() : 0; }

private:
    // The input once more, with a reading of its own; nothing when the path
    // no longer leads to the file first opened.
    FilePtr ReopenInput() const;
    int64_t SegmentEnd(std::size_t k) const;
    bool Failed();
    // Keeps the first failure, with the system's reason for a failed read.
    void Record(EncodeStatus status, int readError = 0);

    std::string inputPath_;
    // The device and inode of the input first opened.
    std::optional<std::pair<dev_t, ino_t>> inputIdentity_;
    float quality_;
    FileEncodeSession session_;
    SegmentParameters parameters_;
    std::vector<int64_t> starts_;
    std::unique_ptr<BlockGridPass> grid_;
    std::vector<std::unique_ptr<SegmentEncoder>> encoders_;
    std::optional<StreamSplicer> splicer_;
    std::size_t written_ = 0;
    std::mutex failureMutex_;
    std::optional<EncodeStatus> failure_;
    int readError_ = 0;
};
