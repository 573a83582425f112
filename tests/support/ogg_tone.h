#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// A test sound: channel c plays a sine of frequencies[c % size()].
struct ToneSpec {
    int channels = 2;
    long rate = 44100;
    long frames = 44100;
    std::vector<double> frequencies {440.0};
    // Peak of the sine, on a scale of -1..1.
    double amplitude = 0.5;
    // Deterministic white noise mixed in, for content that costs a decoder
    // what real recordings cost.
    double noise = 0.0;
    // "NAME=value" comments of the stream's header.
    std::vector<std::string> comments = {};
};

// The bytes of one Ogg Vorbis stream (libvorbisenc, quality 0.4) holding
// exactly spec.frames sample frames. Empty when the encoder refuses.
std::string EncodeOggTone(const ToneSpec& spec, int serial = 1);

} // namespace tarnwick
