#pragma once

#include <string>
#include <vector>

// A test sound: channel c plays a sine of frequencies[c % size()].
struct ToneSpec {
    int channels = 2;
    long rate = 44100;
    long frames = 44100;
    std::vector<double> frequencies{440.0};
    double amplitude = 0.5;
    // Deterministic white noise mixed in, for content that costs a decoder
    // what real recordings cost.
    double noise = 0.0;
};

// The bytes of one Ogg Vorbis stream (libvorbisenc, quality 0.4) holding
// exactly spec.frames sample frames. Empty when the encoder refuses.
std::string EncodeOggTone(const ToneSpec& spec, int serial = 1);

// The sample value the tone has at a frame, before encoding, in [-1, 1].
double ToneSample(const ToneSpec& spec, int channel, long frame);

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
