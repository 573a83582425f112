/*
 * Encodes sample frames into Ogg pages: Setup, then WriteHeaders once, then rounds of Buffer and
 * Wrote, closed by a Wrote of 0. Blocks from libvorbis become packets, packets go into stream_,
 * and WriteReadyPages passes finished pages to the sink until the end-of-stream page has gone out.
 */
#include "engine/vorbis_stream_encoder.h"

#include <vorbis/vorbisenc.h>

VorbisStreamEncoder::VorbisStreamEncoder()
{
    vorbis_info_init(&info_);
}

VorbisStreamEncoder::~VorbisStreamEncoder()
{
    // Each clear is harmless on the zeroed state of a step never taken.
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
}

bool VorbisStreamEncoder::Setup(long channels, long sampleRate, float quality)
{
    return vorbis_encode_init_vbr(&info_, channels, sampleRate, quality) == 0;
}

bool VorbisStreamEncoder::WriteHeaders(int serialNumber, const PageSink& sink)
{
    // Initialised here and not in the constructor; a second call would overwrite the tags and
    // states already allocated.
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "ENCODER", "enc");
    if (vorbis_analysis_init(&dsp_, &info_) != 0 || vorbis_block_init(&dsp_, &block_) != 0
        || ogg_stream_init(&stream_, serialNumber) != 0)
        return false;

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet setup;
    if (vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &setup) != 0
        || ogg_stream_packetin(&stream_, &identification) != 0 || ogg_stream_packetin(&stream_, &comments) != 0
        || ogg_stream_packetin(&stream_, &setup) != 0)
        return false;

    ogg_page page;
    // Flushing forces out pages that are not yet full, where pageout would hold the small headers
    // back. The identification packet gets a page to itself, so the sink sees at least two pages.
    while (ogg_stream_flush(&stream_, &page) != 0) {
        if (!sink(page))
            return false;
    }
    return true;
}

float** VorbisStreamEncoder::Buffer(int frameCount)
{
    return vorbis_analysis_buffer(&dsp_, frameCount);
}

bool VorbisStreamEncoder::Wrote(int frameCount, const PageSink& sink)
{
    if (vorbis_analysis_wrote(&dsp_, frameCount) != 0)
        return false;
    int blockReady = 0;
    while ((blockReady = vorbis_analysis_blockout(&dsp_, &block_)) == 1) {
        if (vorbis_analysis(&block_, nullptr) != 0 || vorbis_bitrate_addblock(&block_) != 0)
            return false;
        ogg_packet packet;
        int packetReady = 0;
        while ((packetReady = vorbis_bitrate_flushpacket(&dsp_, &packet)) == 1) {
            // packetin copies the bytes, so the packet's memory may be reused by the next block.
            // Pages are drained after every packet, and many packets complete none.
            if (ogg_stream_packetin(&stream_, &packet) != 0 || !WriteReadyPages(sink))
                return false;
        }
        if (packetReady != 0)
            return false;
    }
    return blockReady == 0;
}

bool VorbisStreamEncoder::WriteReadyPages(const PageSink& sink)
{
    ogg_page page;
    // Pageout returns 0 while a page is still filling, which is no failure; the rest waits in
    // stream_ for later packets.
    while (!endOfStream_ && ogg_stream_pageout(&stream_, &page) != 0) {
        if (!sink(page))
            return false;
        endOfStream_ = ogg_page_eos(&page) != 0;
    }
    return true;
}
