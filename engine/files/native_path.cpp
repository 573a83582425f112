#include "engine/files/native_path.h"

namespace tarnwick {

// UTF-8 text goes through char8_t, which every platform's std::filesystem
// reads as UTF-8; on Linux the bytes pass as they are.
std::filesystem::path NativePath(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tarnwick
