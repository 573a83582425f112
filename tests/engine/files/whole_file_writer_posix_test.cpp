/*
 * Checks how WriteWholeFile treats a file that is already there: where the folder can be written,
 * a new file takes its place with the old mode and owner; where it cannot, the same file is
 * overwritten. The locked-folder cases prepare files and permissions first, probe and write as an
 * unprivileged user, then compare contents and inode numbers. CanWriteWholeFile must foretell the
 * result of the write.
 */
#include "engine/files/whole_file_writer.h"
#include "tests/support/effective_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

#include <optional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

const std::string kOld = "old content";
const std::string kNew = "new content, longer than the old";

struct LockedFolderCase {
    const char* name;
    // The target's mode beforehand; none when there is no target.
    std::optional<fs::perms> target;
    // Expected answer of both the probe and the write.
    bool written;
};

std::ostream& operator<<(std::ostream& out, const LockedFolderCase& c)
{
    return out << c.name;
}

// In a folder this user cannot write no temporary file can be made: a
// writable file there is overwritten in place, as a plain write would do it.
class LockedFolder : public testing::TestWithParam<LockedFolderCase> {};

TEST_P(LockedFolder, WritesInPlaceWhatAPlainWriteCould)
{
    const LockedFolderCase& c = GetParam();
    TempDir dir;
    // Others need the execute bit here to reach "out" at all; without it even the writable file
    // would fail.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const std::string path = dir.File("out/a.ogg");
    fs::create_directory(dir / "out");
    if (c.target) {
        WriteBytes(path, kOld);
        fs::permissions(path, *c.target);
    }
    // Locked only after the target is made, since no one has the write bit from here on: 0505.
    fs::permissions(dir / "out",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    struct stat before {};
    ::stat(path.c_str(), &before);
    bool probed = false;
    bool written = false;
    {
        // Lasts only for this block, so the checks below run as the original user.
        const ScopedUnprivilegedUser nobody;
        probed = CanWriteWholeFile(path);
        written = WriteWholeFile(path, kNew);
    }
    EXPECT_EQ(probed, c.written);
    EXPECT_EQ(written, c.written);
    const std::vector<std::string> onlyTheTarget {"a.ogg"};
    // Neither a temporary file nor a missing target may have appeared.
    EXPECT_EQ(EntryNames(dir / "out"), c.target ? onlyTheTarget : std::vector<std::string> {});
    if (c.target) {
        EXPECT_EQ(ReadBytes(path), c.written ? kNew : kOld);
        struct stat after {};
        ::stat(path.c_str(), &after);
        // The same inode means the file was overwritten, not replaced.
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, LockedFolder,
                         testing::Values(LockedFolderCase {"WritableFile",
                                                           fs::perms::owner_read | fs::perms::owner_write
                                                               | fs::perms::others_read | fs::perms::others_write,
                                                           true},
                                         LockedFolderCase {"ReadOnlyFile",
                                                           fs::perms::owner_read | fs::perms::others_read, false},
                                         LockedFolderCase {"NoFile", std::nullopt, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WholeFileWriter, ReplacementKeepsModeAndOwner)
{
    TempDir dir;
    const std::string path = dir.File("a.ogg");
    WriteBytes(path, kOld);
    ::chmod(path.c_str(), 0640);
    // Only root can give a file away; for others the owner is theirs already.
    if (::geteuid() == 0) {
        // A file newly made by root would belong to root, so a different owner shows that
        // ownership is carried over.
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    struct stat before {};
    ::stat(path.c_str(), &before);

    ASSERT_TRUE(WriteWholeFile(path, kNew));

    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino);
    // The mask drops the file type bits: 0100640 becomes 0640.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

} // namespace

} // namespace tarnwick
