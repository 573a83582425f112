// The table the build makes of a translation source, here of escapes.ts:
// entities and character references decoded, line ends kept, unfinished
// and vanished entries left out, the rest sorted by source bytes.
#include "escapes_table.h"

#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

TEST(TextTableTest, HoldsTheFinishedTranslationsDecodedAndSorted)
{
    const std::vector<std::pair<std::string_view, std::string_view>> expected {
        {"「<%1>」と&\"'\\?", "\"<%1>\" & 'ABあ'\\?"},
        {"あ", "A"},
        {"二行\n目", "Two\nlines"},
    };
    std::vector<std::pair<std::string_view, std::string_view>> table;
    for (const TextPair& pair : kEnglishTexts)
        table.emplace_back(pair.source, pair.english);
    EXPECT_EQ(table, expected);
}

} // namespace

} // namespace tarnwick
