// Encodes one WAV file, for timing and peak-memory figures:
//   bench_encode_file <input.wav> <output.ogg> <quality>
#include "engine/vorbis/encoder.h"

#include <cstdio>
#include <cstdlib>

namespace tarnwick {

namespace {

class StderrMessageBox : public MessageBoxService {
public:
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

} // namespace

} // namespace tarnwick

int main(int argc, char** argv)
{
    using namespace tarnwick;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <input.wav> <output.ogg> <quality>\n", argv[0]);
        return 2;
    }
    StderrMessageBox messages;
    return EncodeFile(argv[1], argv[2], std::strtof(argv[3], nullptr), messages) ? 0 : 1;
}
