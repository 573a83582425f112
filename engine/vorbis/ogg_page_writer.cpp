/*
 * Passes packets through one libogg stream and gives the sink each page before asking for the
 * next, as a page points into the stream's own memory; Start must come first, then AddHeaders,
 * then Add.
 */
#include "engine/vorbis/ogg_page_writer.h"

namespace tarnwick {

OggPageWriter::OggPageWriter(PageSink sink)
    : m_sink(std::move(sink))
{
}

OggPageWriter::~OggPageWriter()
{
    // Harmless on the zeroed state of a stream never started.
    ogg_stream_clear(&m_stream);
}

bool OggPageWriter::Start(int serialNumber)
{
    return ogg_stream_init(&m_stream, serialNumber) == 0;
}

bool OggPageWriter::AddHeaders(ogg_packet& identification, ogg_packet& comments, ogg_packet& setup)
{
    if (ogg_stream_packetin(&m_stream, &identification) != 0 || ogg_stream_packetin(&m_stream, &comments) != 0
        || ogg_stream_packetin(&m_stream, &setup) != 0)
        return false;
    ogg_page page;
    // Flush gives out even a part-filled page, where pageout in Add waits for enough data.
    while (ogg_stream_flush(&m_stream, &page) != 0) {
        if (!m_sink(page))
            return false;
    }
    return true;
}

bool OggPageWriter::Add(ogg_packet& packet)
{
    if (ogg_stream_packetin(&m_stream, &packet) != 0)
        return false;
    ogg_page page;
    while (!m_endOfStream && ogg_stream_pageout(&m_stream, &page) != 0) {
        if (!m_sink(page))
            return false;
        // Read from the page, as the last packet may spread over several and the final one bears
        // the mark.
        m_endOfStream = ogg_page_eos(&page) != 0;
    }
    return true;
}

} // namespace tarnwick
