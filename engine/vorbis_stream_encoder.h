#pragma once

#include <functional>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

// One Ogg Vorbis stream in quality (VBR) mode, from setup to the
// end-of-stream page, holding the libvorbis and libogg state of one encode.
// Pages go to a sink, which returns false when it could not take one. Every
// call returns false when a page was refused or libvorbis or libogg failed;
// the stream is then unusable.
class VorbisStreamEncoder {
public:
    using PageSink = std::function<bool(const ogg_page&)>;

    VorbisStreamEncoder();
    ~VorbisStreamEncoder();
    VorbisStreamEncoder(const VorbisStreamEncoder&) = delete;
    VorbisStreamEncoder& operator=(const VorbisStreamEncoder&) = delete;

    // False when the encoder refuses the channel count, rate or quality.
    bool Setup(long channels, long sampleRate, float quality);

    // Builds the three header packets, with the single comment ENCODER=enc,
    // and flushes them so that the audio starts on a fresh page.
    bool WriteHeaders(int serialNumber, const PageSink& sink);

    // Room for up to frameCount frames, one float array per channel.
    float** Buffer(int frameCount);

    // Hands over frameCount frames filled through Buffer and writes every
    // page that is ready. A frameCount of 0 ends the input and writes the
    // stream out to its end-of-stream page.
    bool Wrote(int frameCount, const PageSink& sink);

private:
    bool WriteReadyPages(const PageSink& sink);

    vorbis_info info_ {};
    vorbis_comment comment_ {};
    vorbis_dsp_state dsp_ {};
    vorbis_block block_ {};
    ogg_stream_state stream_ {};
    bool endOfStream_ = false;
};
