#include "engine/vorbis/encoder.h"
#include "fuzz/fuzz_input_file.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarnwick {

namespace {

// Encoding is slow; a few KB of input reach every branch of the sample loop.
constexpr std::size_t kMaxInput = 8192;
constexpr float kLowestQuality = -0.1f;

class SilentMessageBox : public MessageBoxService {
public:
    void MessageBox(const std::string&, const std::string&, MessageIcon) override {}
};

std::filesystem::path MakeOutputFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "encode-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

} // namespace

} // namespace tarnwick

// libvorbisenc keeps part of its six-channel setup after vorbis_info_clear,
// as the tests' suppressions say too.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_encode_setup_init\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace tarnwick;
    if (size > kMaxInput)
        return -1;
    const FuzzInputFile input(data, size);
    const std::filesystem::path folder = MakeOutputFolder();
    const std::filesystem::path output = folder / "out.ogg";
    SilentMessageBox messages;
    const bool written = EncodeFile(input.path(), output, kLowestQuality, messages);
    // A success leaves exactly the output; a failure leaves nothing at all.
    std::error_code ignored;
    const bool outputExists = std::filesystem::exists(output, ignored);
    std::filesystem::remove(output, ignored);
    const bool nothingElse = std::filesystem::is_empty(folder, ignored);
    std::filesystem::remove_all(folder, ignored);
    if (outputExists != written || !nothingElse)
        std::abort();
    return 0;
}
