#pragma once

#include <cstdint>

#include <vorbis/codec.h>

namespace tarnwick {

// A 128-bit digest of the analysis state that libvorbis carries from one
// block into the next: the psychoacoustic model's decaying peak level, the
// envelope detector's filters, pre-echo stretch and block marks, and the
// window sizes and buffer positions around the block. Two encoders fed the
// same samples from here on whose digests agree make the same packets from
// here on, whatever each heard before.
//
// The samples held in the buffer are not part of it: the encoders read them
// from the same input, which the caller makes sure of.
struct AnalysisStateDigest {
    uint64_t low = 0;
    uint64_t high = 0;
    bool operator==(const AnalysisStateDigest&) const = default;
};

// Reads that state from an encoder's dsp state and its one block, between
// vorbis_analysis_blockout handing the block out and vorbis_analysis taking
// it. libvorbis keeps it in structures it does not publish; their layout is
// that of libvorbis 1.3.7, and the tests fail when the library linked lays
// them out otherwise.
// Whether the library linked is the release whose private layout the reader
// knows. With any other the reader must not be used, and files are encoded
// by one encoder from the start: that costs speed, never a wrong read.
bool AnalysisStateReadable();

// The envelope detector's transient marks that no later input can change:
// one per 64 frames of the encoder's buffer, the first for its first frame.
struct TransientMarks {
    const int* marks = nullptr;
    long count = 0;
};
// Read from the same private layout as the analysis state.
TransientMarks FinalTransientMarks(const vorbis_dsp_state& dsp);

class AnalysisStateReader {
public:
    AnalysisStateReader(const vorbis_dsp_state& dsp, const vorbis_block& block);

    AnalysisStateDigest Digest() const;

    // The decaying peak level (dB) the psychoacoustic model takes into the
    // block: as the block carries it and as the model's global state has it.
    float BlockPeakLevel() const;
    float GlobalPeakLevel() const;

    struct EnvelopeGeometry {
        int channels = 0;
        int windowLength = 0;
        int searchStep = 0;
        long cursor = 0;
        bool operator==(const EnvelopeGeometry&) const = default;
    };
    EnvelopeGeometry Envelope() const;

private:
    const vorbis_dsp_state& m_dsp;
    const vorbis_block& m_block;
};

} // namespace tarnwick
