/*
 * Packs packets into Ogg pages and passes each to the sink, with Start first, then AddHeaders,
 * then Add for the audio.
 */
#include "engine/ogg_page_writer.h"

OggPageWriter::OggPageWriter(PageSink sink)
    : sink_(std::move(sink))
{
}

OggPageWriter::~OggPageWriter()
{
    // Harmless on the zeroed state of a stream never started.
    ogg_stream_clear(&stream_);
}

bool OggPageWriter::Start(int serialNumber)
{
    return ogg_stream_init(&stream_, serialNumber) == 0;
}

bool OggPageWriter::AddHeaders(ogg_packet& identification, ogg_packet& comments, ogg_packet& setup)
{
    if (ogg_stream_packetin(&stream_, &identification) != 0 || ogg_stream_packetin(&stream_, &comments) != 0
        || ogg_stream_packetin(&stream_, &setup) != 0)
        return false;
    ogg_page page;
    // Flushing forces out pages that are not full, so that the audio begins on a fresh page, as
    // Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream_, &page) != 0) {
        // The page points into the stream's own buffers, so the sink has to use it before the next
        // call.
        if (!sink_(page))
            return false;
    }
    return true;
}

bool OggPageWriter::Add(ogg_packet& packet)
{
    if (ogg_stream_packetin(&stream_, &packet) != 0)
        return false;
    ogg_page page;
    while (!endOfStream_ && ogg_stream_pageout(&stream_, &page) != 0) {
        if (!sink_(page))
            return false;
        endOfStream_ = ogg_page_eos(&page) != 0;
    }
    return true;
}
