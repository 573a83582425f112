#pragma once

#include "engine/rows/file_rows.h"

#include <array>
#include <string_view>

namespace tarnwick {

struct FileListColumn {
    std::string_view title; // UTF-8
    int width; // pixels
};

// The source list's columns, in FileColumn order.
inline constexpr std::array<FileListColumn, kColumnCount> kFileListColumns {{
    {"ファイル名", 100},
    {"Khz", 50},
    {"Bit", 50},
    {"Ch", 50},
    {"Size", 100},
    {"パス", 160},
}};

} // namespace tarnwick
