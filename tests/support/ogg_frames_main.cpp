// Prints the frames of each Ogg Vorbis file given, one line each, as
// libvorbisfile decodes them; fails on a file it cannot decode. For the
// tests written as scripts.
//   tarnwick_ogg_frames FILE...
#include "tests/support/ogg_decoder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::optional<tarnwick::DecodedOgg> decoded = tarnwick::DecodeOggFile(argv[i]);
        if (!decoded) {
            std::fprintf(stderr, "%s: not a whole Ogg Vorbis stream\n", argv[i]);
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(decoded->frames()));
    }
    return 0;
}
