#include "engine/segments/transient_mark_pass.h"

#include "engine/segments/segment_plan.h"
#include "engine/vorbis/sample_feed.h"
#include "engine/vorbis/vorbis_packet_encoder.h"
#include "engine/wave/wave_chunk_walk.h"
#include "engine/wave/wave_sample_reader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tarnwick {

namespace {

constexpr int64_t kStep = VorbisPacketEncoder::kMarkStep;
// Measured, the marks of a later start agree within about 2,500 frames;
// the lead costs almost nothing, so it is ten times that.
constexpr int64_t kLeadFrames = 25 * kStartStep;
// In digital silence the detector forgets what came before: after this
// many frames of it (64 of its steps, several times its memory) its state
// is the same whatever came before, and it marks nothing. So the marks of a
// long silent stretch are clear, and an encoder started inside it goes on
// with the marks of one that ran through it.
constexpr int64_t kSilenceSettles = 64 * kStep;
// Silences shorter than this are gathered as any sound is.
constexpr int64_t kShortestSkippedSilence = 4 * kSilenceSettles;
constexpr int64_t kFramesPerScan = 65536;

int64_t OnStep(int64_t frame)
{
    return frame / kStep * kStep;
}

// The stretches [first, second) of digital silence at least the shortest
// skipped long, frames counted from the start of the data, within [from, to).
std::vector<std::pair<int64_t, int64_t>> LongSilences(std::FILE* input, const WaveLayout& layout, int64_t from,
                                                      int64_t to)
{
    std::vector<std::pair<int64_t, int64_t>> silences;
    const auto frameBytes = static_cast<int64_t>(layout.header.nChannels) * 2;
    std::vector<unsigned char> block(static_cast<std::size_t>(kFramesPerScan * frameBytes));
    int64_t silentSince = -1;
    for (int64_t frame = from; frame < to;) {
        const int64_t frames = std::min(kFramesPerScan, to - frame);
        if (!ReadBytesAt(input, layout.dataOffset + frame * frameBytes, block.data(),
                         static_cast<std::size_t>(frames * frameBytes)))
            break;
        for (int64_t k = 0; k < frames; ++k) {
            const unsigned char* bytes = block.data() + k * frameBytes;
            const bool silent = std::all_of(bytes, bytes + frameBytes, [](unsigned char b) { return b == 0; });
            if (silent && silentSince < 0)
                silentSince = frame + k;
            if (!silent && silentSince >= 0) {
                if (frame + k - silentSince >= kShortestSkippedSilence)
                    silences.emplace_back(silentSince, frame + k);
                silentSince = -1;
            }
        }
        frame += frames;
    }
    if (silentSince >= 0 && to - silentSince >= kShortestSkippedSilence)
        silences.emplace_back(silentSince, to);
    return silences;
}

// Where the stream an encoder is handed jumps: from its frame `at` on, file
// frames lie `offset` frames after the stream's own.
struct Jump {
    int64_t at = 0;
    int64_t offset = 0;
};

} // namespace

MarkPiece GatherTransientMarks(std::FILE* input, const WaveLayout& layout, float quality, int64_t begin, int64_t end,
                               std::stop_token stop)
{
    MarkPiece piece {begin, std::vector<bool>(static_cast<std::size_t>(std::max<int64_t>(0, end - begin) / kStep))};
    const int64_t start = begin == 0 ? 0 : std::max<int64_t>(0, begin - kLeadFrames) / kStartStep * kStartStep;
    const int64_t frameCount = WaveSampleReader(input, layout).FrameCount();
    // A long silence is skipped by the reading: the encoder is handed its
    // first frames, then the frames a little before its end, the frames
    // between left out by a multiple of the start step, so that for the
    // detector, which forgot what came before, nothing has changed.
    // Each skip: from where the detector has settled to the latest frame
    // the reading resumes at, well before the sound comes back.
    std::vector<std::pair<int64_t, int64_t>> skips;
    for (const auto& [silent, sounding] :
         LongSilences(input, layout, begin, std::min(frameCount, end + kSilenceSettles))) {
        const int64_t from = silent + kSilenceSettles;
        const int64_t latest = sounding - kSilenceSettles;
        if (latest > from + kStartStep && from < end)
            skips.emplace_back(from, latest);
    }
    WaveSampleReader reader(input, layout);
    VorbisPacketEncoder encoder;
    if (!encoder.Setup(layout.header, quality)) {
        piece.status = EncodeStatus::WriteFailed;
        return piece;
    }
    if (!reader.Seek(start)) {
        piece.status = EncodeStatus::ReadFailed;
        piece.readError = reader.Error();
        return piece;
    }
    // The stream's frames are the file's after `start`, less the skips made;
    // the encoder's first marks lie before the stream's frame 0.
    std::vector<Jump> jumps {{std::numeric_limits<int64_t>::min(), start}};
    std::size_t nextSkip = 0;
    int64_t handed = 0;
    const auto fileFrame = [&](int64_t streamFrame) {
        const auto jump = std::upper_bound(jumps.begin(), jumps.end(), streamFrame,
                                           [](int64_t frame, const Jump& j) { return frame < j.at; });
        return streamFrame + std::prev(jump)->offset;
    };
    // The next frame whose mark is still to be taken; a skipped frame's
    // mark is clear.
    int64_t taken = begin;
    // Read after every block: a block moves the buffer on by less than the
    // marks that are final reach ahead of it, so none is missed.
    const auto take = [&] {
        const VorbisPacketEncoder::MarkSpan span = encoder.FinalMarks();
        for (int64_t k = 0; k < span.marks.count; ++k) {
            const int64_t frame = fileFrame(span.firstFrame + k * kStep);
            if (frame >= taken && frame < end) {
                piece.marks[static_cast<std::size_t>((frame - begin) / kStep)] = span.marks.marks[k] != 0;
                taken = frame + kStep;
            }
        }
    };
    bool dataEnded = false;
    piece.status = FeedSamples(
        reader, encoder,
        [&](int frames) {
            const bool placed = encoder.PlaceBlocks(frames, [&](const VorbisPacketEncoder::Block&) { take(); });
            take();
            handed += frames;
            const int64_t at = fileFrame(handed);
            if (nextSkip < skips.size() && at >= skips[nextSkip].first) {
                const int64_t to = at + (skips[nextSkip++].second - at) / kStartStep * kStartStep;
                if (to > at) {
                    jumps.push_back({handed, jumps.back().offset + (to - at)});
                    taken = std::max(taken, std::min(end, OnStep(to)));
                    return placed && reader.Seek(to);
                }
            }
            return placed;
        },
        [&] { return taken >= end; }, stop, dataEnded);
    piece.readError = reader.Error();
    return piece;
}

} // namespace tarnwick
