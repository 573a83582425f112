#include "engine/vorbis_stream_encoder.h"

#include <vorbis/vorbisenc.h>

VorbisStreamEncoder::VorbisStreamEncoder()
{
    vorbis_info_init(&info_);
}

VorbisStreamEncoder::~VorbisStreamEncoder()
{
    if (started_) {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
    }
    vorbis_info_clear(&info_);
}

bool VorbisStreamEncoder::Setup(long channels, long sampleRate, float quality)
{
    return vorbis_encode_init_vbr(&info_, channels, sampleRate, quality) == 0;
}

bool VorbisStreamEncoder::WriteHeaders(int serialNumber, const PageSink& sink)
{
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "ENCODER", "enc");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, serialNumber);
    started_ = true;

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet setup;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &setup);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &setup);

    ogg_page page;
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
    vorbis_analysis_wrote(&dsp_, frameCount);
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
        vorbis_analysis(&block_, nullptr);
        vorbis_bitrate_addblock(&block_);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
            ogg_stream_packetin(&stream_, &packet);
            if (!WriteReadyPages(sink))
                return false;
        }
    }
    return true;
}

bool VorbisStreamEncoder::WriteReadyPages(const PageSink& sink)
{
    ogg_page page;
    while (!endOfStream_ && ogg_stream_pageout(&stream_, &page) != 0) {
        if (!sink(page))
            return false;
        endOfStream_ = ogg_page_eos(&page) != 0;
    }
    return true;
}
