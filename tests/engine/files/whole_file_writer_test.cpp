/*
 * Runs WriteWholeFile and CanWriteWholeFile on real files in temporary folders. The parameterised
 * test writes through chains of symbolic links, then compares the file's bytes, the target stored
 * in each link and the full list of entries with what was there before, so a leftover temporary
 * file fails it just as a wrong byte does. Two more tests cover links that lead back to themselves
 * and probes that must leave the folder as they found it.
 */
#include "engine/files/whole_file_writer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

const std::string kOld = "old content";
const std::string kNew = "new content, longer than the old";

// Every entry below the folder, its temporary files included.
std::vector<std::string> AllEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    // The iterator gives entries in no fixed order, so two listings can be compared only once
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
}

struct LinkCase {
    const char* name;
    // Made in order, link name to target; the last one made is written to.
    // A target starting with "/" is taken inside the test folder, as an
    // absolute path.
    std::vector<std::pair<std::string, std::string>> links;
    // The file the links finally name; it holds kOld beforehand unless it
    // is missing.
    std::string linked;
    bool linkedExists;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c)
{
    return out << c.name;
}

class WriteThroughLink : public testing::TestWithParam<LinkCase> {};

// The links stay links; the file they lead to gets the new content.
TEST_P(WriteThroughLink, ReplacesTheLinkedFileAndKeepsTheLinks)
{
    const LinkCase& c = GetParam();
    TempDir dir;
    fs::create_directory(dir / "store");
    if (c.linkedExists)
        WriteBytes(dir.File(c.linked), kOld);
    // A relative target is stored as written and counts from the link's own folder: real.ogg in
    // store/inner.ogg means store/real.ogg. The target /store/real.ogg gets the test folder's path
    // put before it.
    for (const auto& [link, target] : c.links)
        fs::create_symlink(target.starts_with('/') ? (dir.path().string() + target) : target, dir / link);
    const std::vector<std::string> before = AllEntries(dir.path());
    const std::string path = dir.File(c.links.back().first);

    EXPECT_TRUE(CanWriteWholeFile(path));
    ASSERT_TRUE(WriteWholeFile(path, kNew));

    EXPECT_EQ(ReadBytes(dir.File(c.linked)), kNew);
    for (const auto& [link, target] : c.links) {
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
        EXPECT_EQ(fs::read_symlink(dir / link).string(),
                  target.starts_with('/') ? dir.path().string() + target : target);
    }
    std::vector<std::string> expected = before;
    // Only a dangling link lets the write add an entry: {out.ogg, store} must become {out.ogg,
    // store, store/new.ogg} and nothing more.
    if (!c.linkedExists) {
        expected.push_back(c.linked);
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(AllEntries(dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, WriteThroughLink,
    testing::Values(LinkCase {"RelativeLink", {{"out.ogg", "store/real.ogg"}}, "store/real.ogg", true},
                    LinkCase {"AbsoluteLink", {{"out.ogg", "/store/real.ogg"}}, "store/real.ogg", true},
                    LinkCase {"LinkInAnotherFolderCountsFromThere",
                              {{"store/inner.ogg", "real.ogg"}, {"out.ogg", "store/inner.ogg"}},
                              "store/real.ogg",
                              true},
                    LinkCase {"DanglingLinkCreatesItsFile", {{"out.ogg", "store/new.ogg"}}, "store/new.ogg", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WholeFileWriter, LinksInALoopAreRefused)
{
    TempDir dir;
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    EXPECT_FALSE(CanWriteWholeFile(dir.File("a")));
    // Cleared so that the ELOOP checked below comes from the write and not from the probe before
    // it.
    errno = 0;
    EXPECT_FALSE(WriteWholeFile(dir.File("a"), kNew));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(dir.EntryNames(), (std::vector<std::string> {"a", "b"}));
}

TEST(WholeFileWriter, ProbingCreatesNothing)
{
    TempDir dir;
    WriteBytes(dir.File("existing.ini"), kOld);
    // Set after existing.ini is made, so that only what the probes do can count as a touch.
    MarkFolderUntouched(dir.path());

    EXPECT_TRUE(CanWriteWholeFile(dir.File("new.ini")));
    EXPECT_TRUE(CanWriteWholeFile(dir.File("existing.ini")));
    // A folder cannot be written as a file, and a missing parent folder is a refusal.
    EXPECT_FALSE(CanWriteWholeFile(PathText(dir.path())));
    EXPECT_FALSE(CanWriteWholeFile(dir.File("missing/new.ini")));

    EXPECT_FALSE(FolderWasTouched(dir.path()));
}

} // namespace

} // namespace tarnwick
