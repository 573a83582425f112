#include "engine/segments/transient_mark_pass.h"

#include "engine/segments/segment_plan.h"
#include "engine/vorbis/sample_feed.h"
#include "engine/vorbis/vorbis_packet_encoder.h"
#include "engine/wave/wave_sample_reader.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Measured, the marks of a later start agree within about 2,500 frames;
// the lead costs almost nothing, so it is ten times that.
constexpr int64_t kLeadFrames = 25 * kStartStep;

} // namespace

MarkPiece GatherTransientMarks(std::FILE* input, const WaveLayout& layout, float quality, int64_t begin, int64_t end,
                               std::stop_token stop)
{
    constexpr int64_t kStep = VorbisPacketEncoder::kMarkStep;
    MarkPiece piece {begin, std::vector<bool>(static_cast<std::size_t>(std::max<int64_t>(0, end - begin) / kStep))};
    const int64_t start = begin == 0 ? 0 : std::max<int64_t>(0, begin - kLeadFrames) / kStartStep * kStartStep;
    WaveSampleReader reader(input, layout);
    VorbisPacketEncoder encoder;
    if (!encoder.Setup(layout.header.nChannels, layout.header.nSamplesPerSec, quality)) {
        piece.status = EncodeStatus::WriteFailed;
        return piece;
    }
    if (!reader.Seek(start)) {
        piece.status = EncodeStatus::ReadFailed;
        piece.readError = reader.Error();
        return piece;
    }
    // The next frame whose mark is still to be taken.
    int64_t taken = begin;
    // Read after every block: a block moves the buffer on by less than the
    // marks that are final reach ahead of it, so none is missed.
    const auto take = [&] {
        const VorbisPacketEncoder::MarkSpan span = encoder.FinalMarks();
        const int64_t first = start + span.firstFrame;
        const int64_t last = std::min(end, first + span.marks.count * kStep);
        for (taken = std::max(taken, first); taken < last; taken += kStep)
            piece.marks[static_cast<std::size_t>((taken - begin) / kStep)] =
                span.marks.marks[(taken - first) / kStep] != 0;
    };
    bool dataEnded = false;
    piece.status = FeedSamples(
        reader, encoder,
        [&](int frames) {
            const bool placed = encoder.PlaceBlocks(frames, [&](const VorbisPacketEncoder::Block&) { take(); });
            take();
            return placed;
        },
        [&] { return taken >= end; }, stop, dataEnded);
    piece.readError = reader.Error();
    return piece;
}

} // namespace tarnwick
