/*
 * Checks how FileRowModel sorts, compares and deletes rows, and what it tells its listener
 * meanwhile. The sorting and deleting tests share a fixture that lists four real WAV files into
 * the model; each test then clicks columns or deletes rows and reads the result back through
 * Column. A recording listener turns notifications into strings, so that their order and arguments
 * can be compared as one list. Row comparison is also tested directly, on rows made by hand.
 */
#include "engine/rows/file_listing.h"
#include "engine/rows/file_rows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Column(const FileRowModel& model, FileColumn column)
{
    std::vector<std::string> texts;
    for (const FileRow& row : model.Rows())
        texts.push_back(row.texts[static_cast<size_t>(column)]);
    return texts;
}

class SortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names and sizes chosen so that text order differs from numeric;
        // no two names differ only in case, which Windows takes for one.
        WriteSilentWav(dir / "b.wav", 98);
        WriteSilentWav(dir / "A.wav", 100);
        WriteSilentWav(dir / "c.wav", 8);
        WriteSilentWav(dir / "a2.wav", 100);
        ListingRequest request;
        request.paths = {dir.path().string()};
        request.searchSub = false;
        // The listing ignores case, so the rows start as A.wav, a2.wav, b.wav, c.wav with sizes
        // 100, 100, 98, 8; the expected orders below build on this.
        model.Append(ListFiles(request));
    }

    TempDir dir;
    FileRowModel model;
};

TEST_F(SortTest, FirstClickSortsDescendingAsTextSecondAscending)
{
    ASSERT_EQ(Column(model, kColumnName), (std::vector<std::string> {"A.wav", "a2.wav", "b.wav", "c.wav"}));

    // Sizes compare as text by their first differing character, so descending gives 98, 8, 100,
    // 100, where numeric order would put 8 last.
    EXPECT_TRUE(model.OnColumnClick(kColumnSize));
    EXPECT_EQ(Column(model, kColumnSize), (std::vector<std::string> {"98", "8", "100", "100"}));
    // Equal texts keep their order.
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string> {"b.wav", "c.wav", "A.wav", "a2.wav"}));

    model.OnColumnClick(kColumnSize);
    EXPECT_EQ(Column(model, kColumnSize), (std::vector<std::string> {"100", "100", "8", "98"}));
}

TEST_F(SortTest, EachColumnKeepsItsOwnDirection)
{
    model.OnColumnClick(kColumnSize);
    model.OnColumnClick(kColumnName);
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string> {"c.wav", "b.wav", "a2.wav", "A.wav"}));

    // This is the second click on the size column, so it sorts ascending even though the name
    // column was clicked in between. Direction 0 is descending and 1 ascending.
    model.OnColumnClick(kColumnSize);
    EXPECT_EQ(Column(model, kColumnSize), (std::vector<std::string> {"100", "100", "8", "98"}));
    EXPECT_EQ(model.SortDirection(kColumnName), 0);
    EXPECT_EQ(model.SortDirection(kColumnSize), 1);
}

TEST(SortEmptyTest, ClickOnAnEmptyListStillFlipsTheDirection)
{
    FileRowModel model;
    model.OnColumnClick(kColumnName);
    EXPECT_EQ(model.SortDirection(kColumnName), 0);
    // kColumnCount is one past the last column, so the click is refused.
    EXPECT_FALSE(model.OnColumnClick(kColumnCount));
}

struct CompareCase {
    const char* a;
    const char* b;
    // The expected sign of CompareRows(a, b): -1 when a comes first, 0 when they are equal, 1 when
    // b comes first.
    int sign;
};

class CompareRowsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareRowsTest, IgnoresAsciiCaseAndPutsMultibyteAfterSingleByte)
{
    FileRowModel model;
    // The first click sorts descending and the second ascending, which is the direction the
    // expected signs are written for.
    model.OnColumnClick(kColumnName);
    model.OnColumnClick(kColumnName);
    FileRow a;
    FileRow b;
    a.texts[kColumnName] = GetParam().a;
    b.texts[kColumnName] = GetParam().b;

    const int order = model.CompareRows(a, b);
    // Reduces any int to -1, 0 or 1, since only the sign matters: 7 gives 1 - 0 = 1 and -3 gives 0
    // - 1 = -1.
    EXPECT_EQ((order > 0) - (order < 0), GetParam().sign);
}

// "_" (0x5F) before "a" (0x61) holds only if case is folded to lower, as "A" is 0x41. The
// multibyte text starts with 0xE3, which must compare as unsigned to come after "z".
INSTANTIATE_TEST_SUITE_P(Texts, CompareRowsTest,
                         ::testing::Values(CompareCase {"ABC", "abc", 0}, CompareCase {"abc", "ABD", -1},
                                           CompareCase {"ab", "abc", -1}, CompareCase {"1000", "999", -1},
                                           CompareCase {"_", "a", -1}, CompareCase {"\xe3\x81\x82", "z", 1},
                                           CompareCase {"", "", 0}));

class RecordingListener : public FileRowListener {
public:
    void RowsAboutToBeInserted(size_t first, size_t count) override { Add("insert", first, count); }
    void RowsInserted() override { events.push_back("inserted"); }
    void RowsAboutToBeRemoved(size_t first, size_t count) override { Add("remove", first, count); }
    void RowsRemoved() override { events.push_back("removed"); }
    void RowsAboutToBeReordered() override { events.push_back("reorder"); }
    // The value at position i is the new index of the row that was at i before the sort.
    void RowsReordered(const std::vector<size_t>& newIndexOfOld) override
    {
        std::string event = "reordered";
        for (const size_t index : newIndexOfOld)
            event += " " + std::to_string(index);
        events.push_back(event);
    }
    void RowsAboutToBeReset() override { events.push_back("reset"); }
    void RowsReset() override { events.push_back("was reset"); }

    std::vector<std::string> events;

private:
    void Add(const char* what, size_t first, size_t count)
    {
        events.push_back(std::string(what) + " " + std::to_string(first) + " " + std::to_string(count));
    }
};

TEST_F(SortTest, DeleteSelectedRemovesEachSelectedRowOnce)
{
    RecordingListener listener;
    // Set after SetUp has filled the model, so the fixture's own rows leave no events.
    model.SetListener(&listener);

    // Rows 1 and 3 go, a2.wav and c.wav; the repeated 1 counts once and 99, past the end, is
    // ignored. The empty selection below adds no events, so one reset pair covers both calls.
    EXPECT_EQ(model.DeleteSelected({3, 1, 1, 99}), 2u);
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string> {"A.wav", "b.wav"}));
    EXPECT_EQ(model.DeleteSelected({}), 0u);
    EXPECT_EQ(listener.events, (std::vector<std::string> {"reset", "was reset"}));
}

TEST_F(SortTest, ListenerHearsEveryChangeBeforeAndAfter)
{
    RecordingListener listener;
    model.SetListener(&listener);

    ListingRequest request;
    request.paths = {(dir / "c.wav").string()};
    model.Append(ListFiles(request));
    // The rows A, a2, b, c, c become c, c, b, a2, A. Old row 0 moves to 4, 1 to 3, 2 stays, and
    // the two equal c.wav rows keep their order at 0 and 1.
    model.OnColumnClick(kColumnName);
    EXPECT_TRUE(model.DeleteRow(1));
    // Four rows are left, so index 4 is out of range and the listener hears nothing.
    EXPECT_FALSE(model.DeleteRow(4));
    model.ClearAll();

    EXPECT_EQ(listener.events,
              (std::vector<std::string> {"insert 4 1", "inserted", "reorder", "reordered 4 3 2 0 1", "remove 1 1",
                                         "removed", "reset", "was reset"}));
    EXPECT_EQ(model.RowCount(), 0u);
}

} // namespace

} // namespace tarnwick
