/*
 * Drives libvorbis from raw samples to packets. Setup must succeed first, and HeaderPackets, where
 * a header is wanted, comes before the samples; after that each round is Buffer, filled by the
 * caller, then Wrote or PlaceBlocks. Both run through ForEachBlock, which lets libvorbis cut the
 * samples into blocks: Wrote encodes each block and gives its packets to a sink, while PlaceBlocks
 * just reports where the blocks lie.
 */
#include "engine/vorbis/vorbis_packet_encoder.h"

#include <vorbis/vorbisenc.h>

namespace tarnwick {

VorbisPacketEncoder::VorbisPacketEncoder()
{
    vorbis_info_init(&m_info);
    vorbis_comment_init(&m_comment);
}

VorbisPacketEncoder::~VorbisPacketEncoder()
{
    // Each clear is harmless on the zeroed state of a step never taken.
    vorbis_block_clear(&m_block);
    vorbis_dsp_clear(&m_dsp);
    vorbis_comment_clear(&m_comment);
    // The info is cleared last, since the analysis state points to it.
    vorbis_info_clear(&m_info);
}

bool VorbisPacketEncoder::Setup(long channels, long sampleRate, float quality)
{
    return vorbis_encode_init_vbr(&m_info, channels, sampleRate, quality) == 0
        && vorbis_analysis_init(&m_dsp, &m_info) == 0 && vorbis_block_init(&m_dsp, &m_block) == 0;
}

bool VorbisPacketEncoder::Setup(const WaveHeader& header, float quality)
{
    return Setup(static_cast<long>(header.nChannels), static_cast<long>(header.nSamplesPerSec), quality);
}

bool VorbisPacketEncoder::HeaderPackets(const std::vector<Comment>& list, ogg_packet& identification,
                                        ogg_packet& comments, ogg_packet& setup)
{
    // The tags add up in m_comment, so a second call with the same list would write each of them
    // twice.
    for (const Comment& comment : list)
        vorbis_comment_add_tag(&m_comment, comment.name.c_str(), comment.value.c_str());
    return vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &setup) == 0;
}

float** VorbisPacketEncoder::Buffer(int frameCount)
{
    return vorbis_analysis_buffer(&m_dsp, frameCount);
}

bool VorbisPacketEncoder::Wrote(int frameCount, const PacketSink& sink)
{
    return ForEachBlock(frameCount, [this, &sink] {
        // Taken before vorbis_analysis, as it is to be the state the block is encoded from.
        if (m_keepCarriedStates)
            m_carriedState = AnalysisStateReader(m_dsp, m_block).Digest();
        if (vorbis_analysis(&m_block, nullptr) != 0 || vorbis_bitrate_addblock(&m_block) != 0)
            return false;
        ogg_packet packet;
        int packetReady = 0;
        // The packet's bytes lie in memory that libvorbis reuses, so the sink must take what it
        // needs before it returns.
        while ((packetReady = vorbis_bitrate_flushpacket(&m_dsp, &packet)) == 1) {
            if (!sink(packet))
                return false;
        }
        return packetReady == 0;
    });
}

int VorbisPacketEncoder::LongBlockFrames() const
{
    return vorbis_info_blocksize(const_cast<vorbis_info*>(&m_info), 1);
}

int VorbisPacketEncoder::ShortBlockFrames() const
{
    return vorbis_info_blocksize(const_cast<vorbis_info*>(&m_info), 0);
}

// With a granule position of 10000 and a centre of 1024, the buffer begins at frame 8976.
VorbisPacketEncoder::MarkSpan VorbisPacketEncoder::FinalMarks() const
{
    // The buffer's centre is the frame of the granule position.
    return {m_dsp.granulepos - m_dsp.centerW, FinalTransientMarks(m_dsp)};
}

bool VorbisPacketEncoder::PlaceBlocks(int frameCount, const BlockSink& sink)
{
    return ForEachBlock(frameCount, [this, &sink] {
        sink({m_block.granulepos, m_block.W != 0});
        return true;
    });
}

bool VorbisPacketEncoder::ForEachBlock(int frameCount, const std::function<bool()>& onBlock)
{
    // A count of 0 tells libvorbis that the input has ended, and the loop then draws the last
    // blocks.
    if (vorbis_analysis_wrote(&m_dsp, frameCount) != 0)
        return false;
    int blockReady = 0;
    while ((blockReady = vorbis_analysis_blockout(&m_dsp, &m_block)) == 1) {
        if (!onBlock())
            return false;
    }
    // 0 means that no further block can be had for now; a negative value is an error.
    return blockReady == 0;
}

} // namespace tarnwick
