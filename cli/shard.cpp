/*
 * Splits a list of files into shares by hashing each path and keeping the rows whose hash, modulo
 * the count, equals the index. ParseShard lets through only a count of at least 1 and an index
 * below it; RowsOfShard divides by the count and so needs that. The shares fit together only when
 * the runs use the same count.
 */
#include "cli/shard.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarnwick {

namespace {

constexpr unsigned kMostShards = 1000000;

// 64-bit FNV-1a: the same on every machine and for every byte order.
uint64_t StableHash(std::string_view bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The end check turns away trailing text, and from_chars takes no sign or leading space here: "12"
// gives 12, but "12x", "+1" and "" give nothing.
std::optional<unsigned> Number(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Shard> ParseShard(const char* text)
{
    const std::string_view shard(text);
    const size_t slash = shard.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::optional<unsigned> index = Number(shard.substr(0, slash));
    const std::optional<unsigned> count = Number(shard.substr(slash + 1));
    if (!index || !count || *count == 0 || *count > kMostShards || *index >= *count)
        return std::nullopt;
    return Shard {*index, *count};
}

std::vector<FileRow> RowsOfShard(const std::vector<FileRow>& rows, Shard shard)
{
    std::vector<FileRow> kept;
    for (const FileRow& row : rows) {
        const std::string path = row.InputPath();
        // The view points into path, which must therefore outlive it. With 5 characters dropped,
        // "/mnt/a/b.wav" is hashed as "a/b.wav".
        const std::string_view below = row.droppedFolderLength > 0
            ? std::string_view(path).substr(row.droppedFolderLength)
            : std::string_view(row.Name());
        if (StableHash(below) % shard.count == shard.index)
            kept.push_back(row);
    }
    return kept;
}

} // namespace tarnwick
