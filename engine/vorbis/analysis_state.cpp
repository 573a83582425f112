#include "engine/vorbis/analysis_state.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace tarnwick {

namespace {

// The private structures of libvorbis 1.3.7 (lib/codec_internal.h,
// envelope.h, psy.h, mdct.h, smallft.h), up to the last member read here.
namespace lib {

constexpr int kEnvelopeBands = 7;
constexpr int kEnvelopeAmplitudes = 17;
constexpr int kEnvelopeNearDc = 15;
// Marks are kept this many search steps ahead of the windows searched.
constexpr long kEnvelopeMarksAhead = 2;

struct EnvelopeFilter {
    float ampbuf[kEnvelopeAmplitudes];
    int ampptr;
    float nearDC[kEnvelopeNearDc];
    float nearDC_acc;
    float nearDC_partialacc;
    int nearptr;
};

struct MdctLookup {
    int n;
    int log2n;
    float* trig;
    int* bitrev;
    float scale;
};

struct EnvelopeBand {
    int begin;
    int end;
    float* window;
    float total;
};

struct Envelope {
    int ch;
    int winlength;
    int searchstep;
    float minenergy;
    MdctLookup mdct;
    float* mdct_win;
    EnvelopeBand band[kEnvelopeBands];
    EnvelopeFilter* filter;
    int stretch;
    int* mark;
    long storage;
    long current;
    long curmark;
    long cursor;
};

struct DrftLookup {
    int n;
    float* trigcache;
    int* splitcache;
};

struct PsyGlobalLook {
    float ampmax;
};

struct PrivateState {
    Envelope* ve;
    int window[2];
    void** transform[2];
    DrftLookup fft_look[2];
    int modebits;
    void** flr;
    void** residue;
    void* psy;
    PsyGlobalLook* psy_g_look;
};

struct BlockInternal {
    float** pcmdelay;
    float ampmax;
    int blocktype;
};

} // namespace lib

// Two independent 64-bit lanes over 32-bit words.
class StateHasher {
public:
    void Add(uint32_t word)
    {
        m_low = (m_low ^ word) * 0x100000001b3ull;
        m_high = m_high + word * 0x9e3779b97f4a7c15ull;
        m_high = ((m_high << 31) | (m_high >> 33)) * 0xc2b2ae3d27d4eb4full;
    }
    void Add(int value) { Add(static_cast<uint32_t>(value)); }
    void Add(long value)
    {
        Add(static_cast<uint32_t>(static_cast<uint64_t>(value)));
        Add(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
    }
    // Bit for bit: two states agree only where every value is the same.
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }

    AnalysisStateDigest Digest() const
    {
        const auto finish = [](uint64_t h) {
            h ^= h >> 33;
            h *= 0xff51afd7ed558ccdull;
            h ^= h >> 33;
            return h;
        };
        return {finish(m_low), finish(m_high)};
    }

private:
    uint64_t m_low = 0xcbf29ce484222325ull;
    uint64_t m_high = 0x27d4eb2f165667c5ull;
};

const lib::PrivateState& Backend(const vorbis_dsp_state& dsp)
{
    return *static_cast<const lib::PrivateState*>(dsp.backend_state);
}

const lib::BlockInternal& Internal(const vorbis_block& block)
{
    return *static_cast<const lib::BlockInternal*>(block.internal);
}

void AddEnvelope(StateHasher& hasher, const lib::Envelope& envelope)
{
    hasher.Add(envelope.stretch);
    hasher.Add(envelope.current);
    hasher.Add(envelope.cursor);
    // A mark behind the buffer is never looked at again.
    hasher.Add(envelope.curmark < 0 ? -1l : envelope.curmark);
    const long marks = envelope.current / envelope.searchstep + lib::kEnvelopeMarksAhead;
    for (long k = 0; k < marks; ++k)
        hasher.Add(envelope.mark[k]);
    for (int f = 0; f < envelope.ch * lib::kEnvelopeBands; ++f) {
        const lib::EnvelopeFilter& filter = envelope.filter[f];
        // The amplitude ring is only read relative to where it was last
        // written; the near-DC ring's place counts as well, since its sum is
        // refreshed from scratch each time the place comes round to 0.
        for (int k = 0; k < lib::kEnvelopeAmplitudes; ++k)
            hasher.Add(filter.ampbuf[(filter.ampptr + k) % lib::kEnvelopeAmplitudes]);
        for (const float value : filter.nearDC)
            hasher.Add(value);
        hasher.Add(filter.nearDC_acc);
        hasher.Add(filter.nearDC_partialacc);
        hasher.Add(filter.nearptr);
    }
}

} // namespace

bool AnalysisStateReadable()
{
    return std::string_view(vorbis_version_string()) == "Xiph.Org libVorbis 1.3.7";
}

TransientMarks FinalTransientMarks(const vorbis_dsp_state& dsp)
{
    const lib::Envelope& envelope = *Backend(dsp).ve;
    // The mark of the last step searched can still be set by the next step.
    return {envelope.mark, std::max(0l, envelope.current / envelope.searchstep - 1)};
}

AnalysisStateReader::AnalysisStateReader(const vorbis_dsp_state& dsp, const vorbis_block& block)
    : m_dsp(dsp)
    , m_block(block)
{
}

AnalysisStateDigest AnalysisStateReader::Digest() const
{
    StateHasher hasher;
    hasher.Add(m_dsp.lW);
    hasher.Add(m_dsp.W);
    hasher.Add(m_dsp.nW);
    hasher.Add(m_dsp.centerW);
    hasher.Add(m_dsp.pcm_current);
    hasher.Add(m_dsp.eofflag);
    hasher.Add(m_dsp.preextrapolate);
    hasher.Add(BlockPeakLevel());
    hasher.Add(GlobalPeakLevel());
    hasher.Add(Internal(m_block).blocktype);
    AddEnvelope(hasher, *Backend(m_dsp).ve);
    return hasher.Digest();
}

float AnalysisStateReader::BlockPeakLevel() const
{
    return Internal(m_block).ampmax;
}

float AnalysisStateReader::GlobalPeakLevel() const
{
    return Backend(m_dsp).psy_g_look->ampmax;
}

AnalysisStateReader::EnvelopeGeometry AnalysisStateReader::Envelope() const
{
    const lib::Envelope& envelope = *Backend(m_dsp).ve;
    return {envelope.ch, envelope.winlength, envelope.searchstep, envelope.cursor};
}

} // namespace tarnwick
