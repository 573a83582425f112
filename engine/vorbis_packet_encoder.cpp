/*
 * Drives libvorbis from float samples to packets. Setup comes first, then HeaderPackets, then
 * rounds of Buffer and Wrote, closed by a Wrote of 0 frames. Wrote and PlaceBlocks share
 * ForEachBlock, which reports the new samples and runs a callback on each block cut into block_.
 */
#include "engine/vorbis_packet_encoder.h"

#include <vorbis/vorbisenc.h>

VorbisPacketEncoder::VorbisPacketEncoder()
{
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
}

VorbisPacketEncoder::~VorbisPacketEncoder()
{
    // Each clear is harmless on the zeroed state of a step never taken.
    vorbis_block_clear(&block_);
    // Cleared before info_, which dsp_ has pointed to since Setup.
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
}

bool VorbisPacketEncoder::Setup(long channels, long sampleRate, float quality)
{
    // Each step builds on the one before, so the first failure skips the rest.
    return vorbis_encode_init_vbr(&info_, channels, sampleRate, quality) == 0
        && vorbis_analysis_init(&dsp_, &info_) == 0 && vorbis_block_init(&dsp_, &block_) == 0;
}

bool VorbisPacketEncoder::HeaderPackets(ogg_packet& identification, ogg_packet& comments, ogg_packet& setup)
{
    // Appends to comment_, so a second call would put the tag in twice.
    vorbis_comment_add_tag(&comment_, "ENCODER", "enc");
    return vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &setup) == 0;
}

float** VorbisPacketEncoder::Buffer(int frameCount)
{
    return vorbis_analysis_buffer(&dsp_, frameCount);
}

bool VorbisPacketEncoder::Wrote(int frameCount, const PacketSink& sink)
{
    return ForEachBlock(frameCount, [this, &sink] {
        // The null packet leaves the output to the bitrate manager, which the loop below drains.
        if (vorbis_analysis(&block_, nullptr) != 0 || vorbis_bitrate_addblock(&block_) != 0)
            return false;
        ogg_packet packet;
        int packetReady = 0;
        while ((packetReady = vorbis_bitrate_flushpacket(&dsp_, &packet)) == 1) {
            if (!sink(packet))
                return false;
        }
        return packetReady == 0;
    });
}

bool VorbisPacketEncoder::PlaceBlocks(int frameCount, const BlockSink& sink)
{
    return ForEachBlock(frameCount, [this, &sink] {
        sink({block_.granulepos, block_.W != 0});
        return true;
    });
}

bool VorbisPacketEncoder::ForEachBlock(int frameCount, const std::function<bool()>& onBlock)
{
    if (vorbis_analysis_wrote(&dsp_, frameCount) != 0)
        return false;
    int blockReady = 0;
    // 1 means a block was cut, 0 that more input is needed, a negative value an error.
    while ((blockReady = vorbis_analysis_blockout(&dsp_, &block_)) == 1) {
        if (!onBlock())
            return false;
    }
    return blockReady == 0;
}
