#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

using Bytes = std::vector<uint8_t>;

// Whole files, byte for byte. Both throw when the file cannot be written or
// read, so that a fixture that did not come about fails where it happens.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// The same for bytes held as numbers, as WavBuilder makes them.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);

} // namespace tarnwick
