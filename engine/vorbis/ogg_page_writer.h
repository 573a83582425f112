#pragma once

#include <functional>

#include <ogg/ogg.h>

namespace tarnwick {

// Forms the pages of one Ogg stream from its packets, in order, and hands
// each page to a sink as soon as it is complete. The pages depend only on
// the packets given, so the same packets always give the same bytes.
class OggPageWriter {
public:
    // Takes one page; false when it could not.
    using PageSink = std::function<bool(const ogg_page&)>;

    explicit OggPageWriter(PageSink sink);
    ~OggPageWriter();
    OggPageWriter(const OggPageWriter&) = delete;
    OggPageWriter& operator=(const OggPageWriter&) = delete;

    // Every call returns false when libogg failed or the sink refused a page;
    // the stream is then unusable.
    bool Start(int serialNumber);

    // The three header packets, flushed so that the audio starts on a fresh
    // page.
    bool AddHeaders(ogg_packet& identification, ogg_packet& comments, ogg_packet& setup);

    // One audio packet, and every page that is then complete.
    bool Add(ogg_packet& packet);

private:
    PageSink m_sink;
    ogg_stream_state m_stream {};
    bool m_endOfStream = false;
};

} // namespace tarnwick
