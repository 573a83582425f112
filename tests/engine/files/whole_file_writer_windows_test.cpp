#include "engine/base/utf16_windows.h"
#include "engine/files/whole_file_writer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

#include <cerrno>

#include <gtest/gtest.h>
#include <windows.h>

namespace tarnwick {

namespace {

const std::string kOld = "old content";
const std::string kNew = "new content, longer than the old";

DWORD AttributesOf(const std::string& path)
{
    return ::GetFileAttributesW(WideOf(path).c_str());
}

// The read-only attribute refuses a write as it refuses a plain "wb" open.
TEST(WholeFileWriterOnWindows, ReadOnlyTargetIsRefusedAndKept)
{
    TempDir dir;
    const std::string path = dir.File("a.ogg");
    WriteBytes(path, kOld);
    ASSERT_TRUE(::SetFileAttributesW(WideOf(path).c_str(), FILE_ATTRIBUTE_READONLY));

    errno = 0;
    EXPECT_FALSE(CanWriteWholeFile(path));
    EXPECT_FALSE(WriteWholeFile(path, kNew));
    EXPECT_EQ(errno, EACCES);

    ::SetFileAttributesW(WideOf(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(dir.EntryNames(), std::vector<std::string> {"a.ogg"});
}

// A replacement keeps what the target was marked as.
TEST(WholeFileWriterOnWindows, ReplacementKeepsTheAttributes)
{
    TempDir dir;
    const std::string path = dir.File("a.ogg");
    WriteBytes(path, kOld);
    ASSERT_TRUE(::SetFileAttributesW(WideOf(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

    ASSERT_TRUE(WriteWholeFile(path, kNew));

    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(AttributesOf(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
}

// A target another program holds open, without letting it be replaced,
// cannot be put in place: the write fails, the target stays as it was and
// the temporary file goes.
TEST(WholeFileWriterOnWindows, TargetHeldOpenIsKept)
{
    TempDir dir;
    const std::string path = dir.File("a.ogg");
    WriteBytes(path, kOld);
    const HANDLE held = ::CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const bool written = WriteWholeFile(path, kNew);

    ::CloseHandle(held);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(dir.EntryNames(), std::vector<std::string> {"a.ogg"});
}

} // namespace

} // namespace tarnwick
