// Encodes one WAV file, for timing and peak-memory figures; with a thread
// count, on that many threads at once:
//   bench_encode_file <input.wav> <output.ogg> <quality> [threads]
#include "engine/encoder.h"
#include "engine/segmented_encoder.h"

#include <cstdio>
#include <cstdlib>

namespace {

class StderrMessageBox : public MessageBoxService {
public:
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <input.wav> <output.ogg> <quality> [threads]\n", argv[0]);
        return 2;
    }
    StderrMessageBox messages;
    const float quality = std::strtof(argv[3], nullptr);
    if (argc == 5)
        return EncodeFileSegmented(argv[1], argv[2], quality, messages, std::strtoul(argv[4], nullptr, 10)) ? 0 : 1;
    return EncodeFile(argv[1], argv[2], quality, messages) ? 0 : 1;
}
