#pragma once

#include "engine/tags/wave_description.h"
#include "engine/vorbis/analysis_state.h"
#include "engine/wave/wave_header.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

namespace tarnwick {

// The libvorbis analysis of one stream in quality (VBR) mode: samples in,
// packets out. Every call returns false when libvorbis failed; the encoder
// is then unusable.
class VorbisPacketEncoder {
public:
    // Takes each audio packet as it is made; false stops the encode.
    using PacketSink = std::function<bool(ogg_packet&)>;

    // One block of the stream: the frame its window is centred on, counted
    // from the first frame handed over (the granule position of its packet),
    // and its size.
    struct Block {
        int64_t centre = 0;
        bool isLong = false;
        bool operator==(const Block&) const = default;
    };
    using BlockSink = std::function<void(const Block&)>;

    VorbisPacketEncoder();
    ~VorbisPacketEncoder();
    VorbisPacketEncoder(const VorbisPacketEncoder&) = delete;
    VorbisPacketEncoder& operator=(const VorbisPacketEncoder&) = delete;

    // False when the encoder refuses the channel count, rate or quality.
    bool Setup(long channels, long sampleRate, float quality);
    // The same for the channels and rate of a WAV file.
    bool Setup(const WaveHeader& header, float quality);

    // The bits per second the quality aims at on average; 0 or less where
    // libvorbis gives no figure (some sample rates).
    long NominalBitrate() const { return m_info.bitrate_nominal; }

    // The three header packets, the comment header holding these comments
    // in this order. They stay valid until the next call to Buffer.
    bool HeaderPackets(const std::vector<Comment>& list, ogg_packet& identification, ogg_packet& comments,
                       ogg_packet& setup);

    // Room for up to frameCount frames, one float array per channel.
    float** Buffer(int frameCount);

    // Hands over frameCount frames filled through Buffer and encodes every
    // block that is complete. A frameCount of 0 ends the input and encodes
    // the rest, the last packet marked as the end of the stream.
    bool Wrote(int frameCount, const PacketSink& sink);

    // From now on, Wrote keeps the digest of the analysis state each block
    // was encoded from, for CarriedState.
    void KeepCarriedStates() { m_keepCarriedStates = true; }
    // While Wrote hands a packet to its sink: the state its block was
    // encoded from, once KeepCarriedStates was called.
    const AnalysisStateDigest& CarriedState() const { return m_carriedState; }

    // The size of a long and of a short block in frames.
    int LongBlockFrames() const;
    int ShortBlockFrames() const;

    // Frames between transient marks: every block decision looks only at
    // marks on multiples of it.
    static constexpr int kMarkStep = 64;
    // The transient marks no later input changes, as PlaceBlocks and Wrote
    // leave them: marks[k] for the frame firstFrame + k * kMarkStep, counted
    // from the first frame handed over. Valid until the next call.
    struct MarkSpan {
        int64_t firstFrame = 0;
        TransientMarks marks;
    };
    MarkSpan FinalMarks() const;

    // As Wrote, but only places the blocks without encoding them: the same
    // blocks as Wrote gives, at a fraction of the cost.
    bool PlaceBlocks(int frameCount, const BlockSink& sink);

private:
    // Calls onBlock for each block that is complete; false when it or
    // libvorbis failed.
    bool ForEachBlock(int frameCount, const std::function<bool()>& onBlock);

    vorbis_info m_info {};
    vorbis_comment m_comment {};
    vorbis_dsp_state m_dsp {};
    vorbis_block m_block {};
    bool m_keepCarriedStates = false;
    AnalysisStateDigest m_carriedState;
};

} // namespace tarnwick
