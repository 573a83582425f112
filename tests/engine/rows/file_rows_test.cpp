#include "engine/rows/file_rows.h"

#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// A stereo 16-bit file whose "Size" column reads dataBytes.
void WriteWav(const fs::path& path, size_t dataBytes = 4, WavFormat format = {})
{
    fs::create_directories(path.parent_path());
    WriteFile(path, CommonWav(format, std::vector<int16_t>(dataBytes / 2)));
}

std::string Folder(const fs::path& path)
{
    return path.string() + "/";
}

std::vector<std::string> InputPaths(const FileRowModel& model)
{
    std::vector<std::string> paths;
    for (const FileRow& row : model.Rows())
        paths.push_back(row.InputPath());
    return paths;
}

std::vector<std::string> Column(const FileRowModel& model, FileColumn column)
{
    std::vector<std::string> texts;
    for (const FileRow& row : model.Rows())
        texts.push_back(row.texts[column]);
    return texts;
}

class FolderScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.wav", "A.WAV", "Sub1/deep/d.wav", "Sub1/e.wav", "sub2/c.wav", ".hidden/h.wav",
                                 "Sub1/.git/g.wav"})
            WriteWav(dir / name);
        WriteFile(dir / "notes.txt", CommonWav({}, {}));
        WriteFile(dir / "x.wave", CommonWav({}, {}));
        fs::create_directory_symlink(dir.path(), dir / "loop");
        fs::create_symlink(dir / "b.wav", dir / "link.wav");
        fs::create_directory(dir / "folder.wav");
    }

    std::string Path(const char* name) const { return (dir / name).string(); }

    TempDir dir;
    FileRowModel model;
};

TEST_F(FolderScanTest, SubfoldersComeFirstDepthFirstInNameOrderIgnoringCase)
{
    model.SetSearchSub(true);
    EXPECT_EQ(model.AddDroppedPath(dir.path().string()), 6u);

    // Dot folders are never entered and the link back to the top ends at
    // the top; a link to a WAV file counts as a file.
    EXPECT_EQ(InputPaths(model), (std::vector<std::string> {Path("Sub1/deep/d.wav"), Path("Sub1/e.wav"),
                                                            Path("sub2/c.wav"), Path("A.WAV"), Path("b.wav"),
                                                            Path("link.wav")}));
    EXPECT_EQ(model.Row(0).Folder(), Folder(dir / "Sub1/deep"));
}

TEST_F(FolderScanTest, LinkedFoldersAreEnteredUntilTheyLeadBackUp)
{
    const TempDir elsewhere;
    WriteWav(elsewhere / "x.wav");
    fs::create_directory_symlink(elsewhere.path(), dir / "Sub1/deep/in");
    fs::create_directory_symlink(elsewhere.path(), dir / "sub2/again");
    fs::create_directory_symlink(dir.path(), elsewhere / "top");
    fs::create_directory_symlink(dir / "Sub1", dir / "Sub1/deep/parent");
    model.SetSearchSub(true);

    EXPECT_EQ(model.AddDroppedPath(dir.path().string()), 8u);
    // Rows keep the path they were reached by, and a folder reached through
    // two links gives its rows twice.
    EXPECT_EQ(InputPaths(model), (std::vector<std::string> {Path("Sub1/deep/in/x.wav"), Path("Sub1/deep/d.wav"),
                                                            Path("Sub1/e.wav"), Path("sub2/again/x.wav"),
                                                            Path("sub2/c.wav"), Path("A.WAV"), Path("b.wav"),
                                                            Path("link.wav")}));
}

TEST_F(FolderScanTest, WithoutSubfoldersOnlyTheFolderItself)
{
    model.SetSearchSub(false);
    model.AddDroppedPath(Folder(dir.path()));

    EXPECT_EQ(InputPaths(model), (std::vector<std::string> {Path("A.WAV"), Path("b.wav"), Path("link.wav")}));
    EXPECT_EQ(model.Row(0).Folder(), Folder(dir.path()));
}

TEST_F(FolderScanTest, MissingFolderAddsNothing)
{
    model.SetSearchSub(true);
    EXPECT_EQ(model.ScanFolder(Folder(dir / "missing")), 0u);
    EXPECT_EQ(model.ScanWavFiles(Folder(dir / "missing")), 0u);
    EXPECT_EQ(model.RowCount(), 0u);
}

struct DropCase {
    const char* name;
    bool kept;
};

class DropRuleTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRuleTest, KeepsFilesByTheLastThreeCharacters)
{
    const TempDir dir;
    WriteWav(dir / GetParam().name);
    FileRowModel model;

    EXPECT_EQ(model.AddDroppedPath((dir / GetParam().name).string()), GetParam().kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, DropRuleTest,
                         ::testing::Values(DropCase {"x.WAV", true}, DropCase {"y.wav", true},
                                           DropCase {"wav", true}, DropCase {"z.txt", false},
                                           DropCase {"x.wave", false}, DropCase {"av", false}));

TEST(DropTest, PathsAddRowsInDropOrderWithoutDuplicateTest)
{
    const TempDir dir;
    for (const char* name : {"x.WAV", "y.wav", "z.txt"})
        WriteWav(dir / name);
    FileRowModel model;

    for (const char* name : {"y.wav", "z.txt", "x.WAV", "y.wav", "gone.wav"})
        model.AddDroppedPath((dir / name).string());

    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string> {"y.wav", "x.WAV", "y.wav"}));
    EXPECT_EQ(model.Row(0).texts, model.Row(2).texts);
}

struct RowTextCase {
    size_t fileBytes;
    WavFormat format;
    std::vector<std::string> texts;
};

class RowTextTest : public ::testing::TestWithParam<RowTextCase> {};

TEST_P(RowTextTest, ShowsTheHeaderFieldsAndLengthLess44)
{
    const TempDir dir;
    Bytes bytes = CommonWav(GetParam().format, {});
    bytes.resize(GetParam().fileBytes);
    WriteFile(dir / "t.wav", bytes);
    FileRowModel model;

    ASSERT_EQ(model.AddFile(Folder(dir.path()), "t.wav"), 1u);
    std::vector<std::string> expected = GetParam().texts;
    expected.push_back(Folder(dir.path()));
    EXPECT_EQ(std::vector<std::string>(model.Row(0).texts.begin(), model.Row(0).texts.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RowTextTest,
    ::testing::Values(RowTextCase {44, {}, {"t.wav", "44100", "16", "2", "0"}},
                      RowTextCase {100, {}, {"t.wav", "44100", "16", "2", "56"}},
                      RowTextCase {44, {1, 1, 22050, 8, 16}, {"t.wav", "22050", "8", "1", "0"}},
                      RowTextCase {40, {}, {"t.wav", "44100", "16", "2", "-4"}}));

class SortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names and sizes chosen so that text order differs from numeric.
        WriteWav(dir / "b.wav", 98);
        WriteWav(dir / "A.wav", 100);
        WriteWav(dir / "c.wav", 8);
        WriteWav(dir / "a.wav", 100);
        model.SetSearchSub(false);
        model.AddDroppedPath(dir.path().string());
    }

    TempDir dir;
    FileRowModel model;
};

TEST_F(SortTest, FirstClickSortsDescendingAsTextSecondAscending)
{
    ASSERT_EQ(Column(model, kColumnName), (std::vector<std::string> {"A.wav", "a.wav", "b.wav", "c.wav"}));

    EXPECT_TRUE(model.OnColumnClick(kColumnSize));
    EXPECT_EQ(Column(model, kColumnSize), (std::vector<std::string> {"98", "8", "100", "100"}));
    // Equal texts keep their order.
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string> {"b.wav", "c.wav", "A.wav", "a.wav"}));

    model.OnColumnClick(kColumnSize);
    EXPECT_EQ(Column(model, kColumnSize), (std::vector<std::string> {"100", "100", "8", "98"}));
}

TEST_F(SortTest, EachColumnKeepsItsOwnDirection)
{
    model.OnColumnClick(kColumnSize);
    model.OnColumnClick(kColumnName);
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string> {"c.wav", "b.wav", "A.wav", "a.wav"}));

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
    EXPECT_FALSE(model.OnColumnClick(kColumnCount));
}

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

class CompareRowsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareRowsTest, IgnoresAsciiCaseAndPutsMultibyteAfterSingleByte)
{
    FileRowModel model;
    model.OnColumnClick(kColumnName);
    model.OnColumnClick(kColumnName);
    FileRow a;
    FileRow b;
    a.texts[kColumnName] = GetParam().a;
    b.texts[kColumnName] = GetParam().b;

    const int order = model.CompareRows(a, b);
    EXPECT_EQ((order > 0) - (order < 0), GetParam().sign);
}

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
    model.SetListener(&listener);

    EXPECT_EQ(model.DeleteSelected({3, 1, 1, 99}), 2u);
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string> {"A.wav", "b.wav"}));
    EXPECT_EQ(model.DeleteSelected({}), 0u);
    EXPECT_EQ(listener.events, (std::vector<std::string> {"reset", "was reset"}));
}

TEST_F(SortTest, ListenerHearsEveryChangeBeforeAndAfter)
{
    RecordingListener listener;
    model.SetListener(&listener);

    model.AddDroppedPath((dir / "c.wav").string());
    model.OnColumnClick(kColumnName);
    EXPECT_TRUE(model.DeleteRow(1));
    EXPECT_FALSE(model.DeleteRow(4));
    model.ClearAll();

    EXPECT_EQ(listener.events, (std::vector<std::string> {"insert 4 1", "inserted", "reorder",
                                                          "reordered 3 4 2 0 1", "remove 1 1", "removed", "reset",
                                                          "was reset"}));
    EXPECT_EQ(model.RowCount(), 0u);
}

} // namespace

} // namespace tarnwick
