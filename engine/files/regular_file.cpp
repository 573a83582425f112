/*
 * Reads a regular file in blocks into one string; a read error drops the part already read, while
 * an empty file gives an empty string.
 */
#include "engine/files/regular_file.h"

namespace tarnwick {

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    FilePtr file = OpenRegularFileForReading(path);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char block[8192];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
        bytes.append(block, got);
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

} // namespace tarnwick
