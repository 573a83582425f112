#include "engine/rows/file_listing.h"
#include "tests/support/held_probes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// The folder column's text: the path with the system's separator at its end.
std::string Folder(const fs::path& path)
{
    return PathText(path / "");
}

std::vector<std::string> InputPaths(const std::vector<FileRow>& rows)
{
    std::vector<std::string> paths;
    for (const FileRow& row : rows)
        paths.push_back(row.InputPath());
    return paths;
}

// Real storage whose probes come back after 0 to 3 ms, by the path, so
// that probes in flight end out of order.
ListingAccess UnevenProbes()
{
    ListingAccess access = ListingAccess::Real();
    access.probe = [real = access.probe](const std::string& path) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::hash<std::string> {}(path) % 3000));
        return real(path);
    };
    return access;
}

ListingRequest Request(std::vector<std::string> paths, bool searchSub = true)
{
    ListingRequest request;
    request.paths = std::move(paths);
    request.searchSub = searchSub;
    return request;
}

// Takes until the listing has ended.
std::vector<FileRow> TakeToTheEnd(FileListing& listing)
{
    std::vector<FileRow> rows;
    for (;;) {
        ListedRows taken = listing.WaitAndTake();
        rows.insert(rows.end(), taken.rows.begin(), taken.rows.end());
        if (taken.finished)
            return rows;
    }
}

// b.wav and C.WAV at the top (in bytewise order C.WAV would come first);
// Sub1 with deep/ and e.wav, sub2 with c.wav; dot folders at the top and
// inside Sub1, a folder named like a WAV file and names that are not WAV
// files. With links (which Wine cannot make), also link.wav (to b.wav) at
// the top, a link "loop" to the top, in Sub1/deep a link "in" to a folder
// elsewhere and a link "parent" back to Sub1, and in sub2 a link "again" to
// that same folder elsewhere.
enum class Links { None, Made };

class ListingTree {
public:
    explicit ListingTree(Links links = Links::None)
    {
        for (const char* name :
             {"b.wav", "C.WAV", "Sub1/deep/d.wav", "Sub1/e.wav", "sub2/c.wav", ".hidden/h.wav", "Sub1/.git/g.wav"})
            WriteSilentWav(dir / name);
        WriteFile(dir / "notes.txt", CommonWav({}, {}));
        WriteFile(dir / "x.wave", CommonWav({}, {}));
        fs::create_directory(dir / "folder.wav");
        if (links == Links::None)
            return;
        WriteSilentWav(elsewhere / "x.wav");
        fs::create_directory_symlink(dir.path(), dir / "loop");
        fs::create_symlink(dir / "b.wav", dir / "link.wav");
        fs::create_directory_symlink(elsewhere.path(), dir / "Sub1/deep/in");
        fs::create_directory_symlink(elsewhere.path(), dir / "sub2/again");
        fs::create_directory_symlink(dir / "Sub1", dir / "Sub1/deep/parent");
    }

    std::vector<std::string> Paths(const std::vector<std::string>& names) const
    {
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back(name.empty() ? dir.path().string() : (dir / name).make_preferred().string());
        return paths;
    }

    TempDir dir;
    TempDir elsewhere;
};

struct OrderCase {
    const char* label;
    Links links;
    std::vector<std::string> dropped;
    bool searchSub;
    std::vector<std::string> rows;
};

class ListingOrderTest : public ::testing::TestWithParam<std::tuple<OrderCase, unsigned>> {};

// Whatever order the probes end in, the rows come in the order of one walk
// probing each file in turn.
TEST_P(ListingOrderTest, RowsComeInTheOrderOfAWalkProbingOneFileAtATime)
{
    const auto& [order, probesInFlight] = GetParam();
    const ListingTree tree(order.links);
    FileListing listing(UnevenProbes(), probesInFlight);

    listing.Add(Request(tree.Paths(order.dropped), order.searchSub));

    EXPECT_EQ(InputPaths(TakeToTheEnd(listing)), tree.Paths(order.rows));
}

std::string OrderCaseName(const ::testing::TestParamInfo<std::tuple<OrderCase, unsigned>>& test)
{
    return std::string(std::get<0>(test.param).label) + "_" + std::to_string(std::get<1>(test.param));
}

// Names in order ignoring case, subfolders first, dot folders never
// entered but for one dropped itself.
INSTANTIATE_TEST_SUITE_P(
    PlainTrees, ListingOrderTest,
    ::testing::Combine(
        ::testing::Values(
            OrderCase {"WholeTree",
                       Links::None,
                       {""},
                       true,
                       {"Sub1/deep/d.wav", "Sub1/e.wav", "sub2/c.wav", "b.wav", "C.WAV"}},
            OrderCase {"SubfoldersOff", Links::None, {""}, false, {"b.wav", "C.WAV"}},
            OrderCase {"FilesAndFoldersMixedInDropOrder",
                       Links::None,
                       {"sub2", "b.wav", "notes.txt", "Sub1", "C.WAV", "b.wav"},
                       true,
                       {"sub2/c.wav", "b.wav", "Sub1/deep/d.wav", "Sub1/e.wav", "C.WAV", "b.wav"}},
            OrderCase {"DotFolderDroppedItself", Links::None, {".hidden"}, true, {".hidden/h.wav"}},
            OrderCase {"NothingToList", Links::None, {"gone", "gone.wav", "folder.wav", "x.wave"}, true, {}}),
        ::testing::Values(1u, FileListing::kProbesInFlight)),
    OrderCaseName);

// A link back up ends there; a folder reached through two links gives its
// rows twice; a link to a WAV file counts as a file; rows keep the path they
// were reached by.
INSTANTIATE_TEST_SUITE_P(
    Trees, ListingOrderTest,
    ::testing::Combine(
        ::testing::Values(OrderCase {"WholeTree",
                                     Links::Made,
                                     {""},
                                     true,
                                     {"Sub1/deep/in/x.wav", "Sub1/deep/d.wav", "Sub1/e.wav", "sub2/again/x.wav",
                                      "sub2/c.wav", "b.wav", "C.WAV", "link.wav"}},
                          OrderCase {"SubfoldersOff", Links::Made, {""}, false, {"b.wav", "C.WAV", "link.wav"}},
                          OrderCase {"LinkToTheTopDropped",
                                     Links::Made,
                                     {"loop"},
                                     true,
                                     {"loop/Sub1/deep/in/x.wav", "loop/Sub1/deep/d.wav", "loop/Sub1/e.wav",
                                      "loop/sub2/again/x.wav", "loop/sub2/c.wav", "loop/b.wav", "loop/C.WAV",
                                      "loop/link.wav"}}),
        ::testing::Values(1u, FileListing::kProbesInFlight)),
    OrderCaseName);

TEST(ListingQueueTest, RequestsAreListedInTurnEachWithItsOwnOption)
{
    const ListingTree tree;
    FileListing listing(UnevenProbes());

    listing.Add(Request(tree.Paths({""}), false));
    listing.Add(Request(tree.Paths({"Sub1"})));

    EXPECT_EQ(InputPaths(TakeToTheEnd(listing)), tree.Paths({"b.wav", "C.WAV", "Sub1/deep/d.wav", "Sub1/e.wav"}));
}

// The first file's probe is held: the files after it are probed meanwhile,
// but their rows wait for it.
TEST(ListingQueueTest, RowsWaitForTheFileBeforeThem)
{
    const ListingTree tree;
    HeldProbes held("C.WAV");
    FileListing listing(held.Access());
    listing.Add(Request(tree.Paths({"C.WAV", "b.wav", "sub2/c.wav"})));
    held.WaitUntilHeld(1);
    while (held.Calls() < 3)
        std::this_thread::yield();

    const ListedRows early = listing.Take();
    EXPECT_TRUE(early.rows.empty());
    EXPECT_FALSE(early.finished);

    held.Release();
    EXPECT_EQ(InputPaths(TakeToTheEnd(listing)), tree.Paths({"C.WAV", "b.wav", "sub2/c.wav"}));
}

TEST(ListingStopTest, StopEndsTheRunningAndQueuedRequestsAndLaterOnesListAsUsual)
{
    const ListingTree tree;
    HeldProbes held("C.WAV");
    FileListing listing(held.Access());
    listing.Add(Request(tree.Paths({"b.wav", "C.WAV", "b.wav"})));
    listing.Add(Request(tree.Paths({"Sub1"})));
    held.WaitUntilHeld(1);

    listing.Stop();
    const ListedRows stopped = listing.Take();
    EXPECT_TRUE(stopped.rows.empty());
    EXPECT_TRUE(stopped.finished);

    held.Release();
    listing.Add(Request(tree.Paths({"sub2"})));
    EXPECT_EQ(InputPaths(TakeToTheEnd(listing)), tree.Paths({"sub2/c.wav"}));
}

// A probe that never comes back (a hung mount) holds neither a take nor the
// end of the listing.
TEST(ListingStopTest, AProbeThatNeverReturnsHoldsNeitherTheCallerNorTheEnd)
{
    const ListingTree tree;
    HeldProbes held("C.WAV");
    {
        FileListing listing(held.Access());
        listing.Add(Request(tree.Paths({"b.wav", "C.WAV"})));
        held.WaitUntilHeld(1);

        const ListedRows taken = listing.WaitAndTake();
        EXPECT_EQ(InputPaths(taken.rows), tree.Paths({"b.wav"}));
        EXPECT_FALSE(taken.finished);
    }
    EXPECT_EQ(held.StillHeld(), 1u);
}

TEST(ListingUnreadableTest, PathsThatCannotBeReadAreToldByIndexAndLeftOut)
{
    const ListingTree tree;
    std::vector<std::pair<size_t, int>> told;
    ListingRequest request = Request(tree.Paths({"gone.wav", "b.wav", "nowhere/x.wav", "sub2"}));
    request.unreadable = [&](size_t index, int reason) { told.emplace_back(index, reason); };

    EXPECT_EQ(InputPaths(ListFiles(request)), tree.Paths({"b.wav", "sub2/c.wav"}));
    EXPECT_EQ(told, (std::vector<std::pair<size_t, int>> {{0, ENOENT}, {2, ENOENT}}));
}

struct DropCase {
    const char* name;
    bool kept;
};

class DropRuleTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRuleTest, KeepsFilesByTheLastThreeCharacters)
{
    const TempDir dir;
    WriteSilentWav(dir / GetParam().name);

    EXPECT_EQ(ListFiles(Request({dir.File(GetParam().name)})).size(), GetParam().kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, DropRuleTest,
                         ::testing::Values(DropCase {"x.WAV", true}, DropCase {"y.wav", true}, DropCase {"wav", true},
                                           DropCase {"z.txt", false}, DropCase {"x.wave", false},
                                           DropCase {"av", false}));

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

    const std::vector<FileRow> rows = ListFiles(Request({dir.File("t.wav")}));
    ASSERT_EQ(rows.size(), 1u);
    std::vector<std::string> expected = GetParam().texts;
    expected.push_back(Folder(dir.path()));
    EXPECT_EQ(std::vector<std::string>(rows[0].texts.begin(), rows[0].texts.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, RowTextTest,
                         ::testing::Values(RowTextCase {44, {}, {"t.wav", "44100", "16", "2", "0"}},
                                           RowTextCase {100, {}, {"t.wav", "44100", "16", "2", "56"}},
                                           RowTextCase {44, {1, 1, 22050, 8, 16}, {"t.wav", "22050", "8", "1", "0"}},
                                           RowTextCase {40, {}, {"t.wav", "44100", "16", "2", "0"}},
                                           RowTextCase {16, {}, {"t.wav", "0", "0", "0", "0"}}));

} // namespace

} // namespace tarnwick
