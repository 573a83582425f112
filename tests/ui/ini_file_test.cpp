/*
 * Pins down how CIniFile reads, writes and encodes settings, and how DecodeIniBytes turns stored
 * bytes into text. Each table of cases feeds one check, and the single tests cover binding,
 * encoding and failed or delayed writes. Written files are compared byte for byte, so line ends,
 * byte order marks and untouched lines count as well.
 */
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "ui/settings/ini_encoding.h"
#include "ui/settings/ini_file.h"

#include <csignal>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tarnwick {

namespace {

// "設定" as the settings file stores it.
const std::string kSectionCp932 = "\x90\xDD\x92\xE8";

class IniFileTest : public ::testing::Test {
protected:
    // Without content no file is made, which differs from an empty string: that gives an existing,
    // empty file.
    CIniFile BoundTo(const std::optional<std::string>& content)
    {
        if (content)
            WriteBytes(m_path, *content);
        return CIniFile(m_path);
    }

    // Must stay above m_path, whose initialiser calls m_folder; members are set up in order of
    // declaration.
    TempDir m_folder;
    std::string m_path = m_folder.File("Tarnwick.ini");
};

struct IntCase {
    const char* name;
    std::optional<std::string> file;
    const char* section;
    const char* key;
    int expected;
};

class IniIntTest : public IniFileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IniIntTest, ReadsLeadingNumberOrDefault)
{
    const IntCase& c = GetParam();
    // No case stores 7, so that result can only be the default. Text without a number gives 0
    // instead: abc reads as 0, but an empty value as 7.
    EXPECT_EQ(BoundTo(c.file).GetInt(c.section, c.key, 7), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Contract, IniIntTest,
                         ::testing::Values(IntCase {"MissingFile", std::nullopt, "s", "k", 7},
                                           IntCase {"MissingSection", "[t]\r\nk=1\r\n", "s", "k", 7},
                                           IntCase {"MissingKey", "[s]\r\nj=1\r\n", "s", "k", 7},
                                           IntCase {"KeyOfAnotherSection", "[s]\r\n[t]\r\nk=1\r\n", "s", "k", 7},
                                           IntCase {"EmptyValue", "[s]\r\nk=\r\n", "s", "k", 7},
                                           IntCase {"NotANumber", "[s]\r\nk=abc\r\n", "s", "k", 0},
                                           IntCase {"SpacesThenNumberThenText", "[s]\r\nk=  42x\r\n", "s", "k", 42},
                                           IntCase {"Negative", "[s]\r\nk=-5\r\n", "s", "k", -5},
                                           IntCase {"PlusSign", "[s]\r\nk=+12\r\n", "s", "k", 12},
                                           IntCase {"NamesIgnoreCase", "[SeCtIoN]\r\nKEY=3\r\n", "section", "key", 3},
                                           IntCase {"SpacesAroundNames", "[ s ]\r\n  k  =  9  \r\n", "s", "k", 9},
                                           IntCase {"LineFeedOnly", "[s]\nj=1\nk=4\n", "s", "k", 4},
                                           IntCase {"FirstOfTwoCounts", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", 1},
                                           IntCase {"Cp932Section", "[" + kSectionCp932 + "]\r\nk=8\r\n", "設定", "k",
                                                    8}),
                         [](const auto& test) { return std::string(test.param.name); });

struct StringCase {
    const char* name;
    std::optional<std::string> file;
    const char* defaultValue;
    // One more than the number of characters kept, as for a buffer with a terminator: size 4 cuts
    // abcdef to abc, and size 1 leaves nothing.
    int size;
    const char* expected;
};

class IniStringTest : public IniFileTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(IniStringTest, CopiesValueOrDefaultCutToSizeLessOne)
{
    const StringCase& c = GetParam();
    EXPECT_EQ(BoundTo(c.file).GetString("s", "k", c.defaultValue, c.size), c.expected);
}

// In the last case six stored bytes make three characters. Size 3 keeps two characters, not two
// bytes, so none is cut in half.
INSTANTIATE_TEST_SUITE_P(
    Contract, IniStringTest,
    ::testing::Values(StringCase {"Value", "[s]\r\nk=abc\r\n", "d", 260, "abc"},
                      StringCase {"ValueTrimmed", "[s]\r\nk=  a b \t\r\n", "d", 260, "a b"},
                      StringCase {"EmptyValueIsNotDefault", "[s]\r\nk=\r\n", "d", 260, ""},
                      StringCase {"MissingKeyGivesDefault", "[s]\r\n", "default", 260, "default"},
                      StringCase {"MissingFileGivesDefault", std::nullopt, "default", 260, "default"},
                      StringCase {"ValueCut", "[s]\r\nk=abcdef\r\n", "d", 4, "abc"},
                      StringCase {"DefaultCut", "[s]\r\n", "defaults", 4, "def"},
                      StringCase {"SizeOneGivesNothing", "[s]\r\nk=abc\r\n", "d", 1, ""},
                      StringCase {"CutCountsCharacters", "[s]\r\nk=\x93\xFA\x96\x7B\x8C\xEA\r\n", "d", 3, "日本"}),
    [](const auto& test) { return std::string(test.param.name); });

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class IniWriteTest : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyTheKeyItWrites)
{
    const WriteCase& c = GetParam();
    CIniFile ini = BoundTo(c.before);
    ASSERT_TRUE(ini.SetString(c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(m_path), c.after);
}

// A new key goes straight after the last key of its section, before the blank line that parts it
// from the next one. A file with bare line feeds comes back with CR LF throughout, and a replaced
// key keeps the spelling it had, Key and not KEY.
INSTANTIATE_TEST_SUITE_P(Contract, IniWriteTest,
                         ::testing::Values(WriteCase {"NewFile", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
                                           WriteCase {"NewKeyAtEndOfItsSection", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n",
                                                      "a", "z", "3", "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
                                           WriteCase {"ReplaceIgnoringCaseKeepsOtherLines",
                                                      "; note\r\n[A]\r\nKey=1\r\nother=2\r\n", "a", "KEY", "9",
                                                      "; note\r\n[A]\r\nKey=9\r\nother=2\r\n"},
                                           WriteCase {"NewSectionAtEndAndCrLf", "[a]\nx=1\n", "b", "k", "v",
                                                      "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(IniFileTest, EmptyPathTouchesNoFile)
{
    CIniFile ini;
    EXPECT_EQ(ini.GetInt("s", "k", 5), 5);
    // With no path bound GetString gives an empty text and not the default d, whereas GetInt does
    // give its default.
    EXPECT_EQ(ini.GetString("s", "k", "d", 260), "");
    EXPECT_FALSE(ini.SetInt("s", "k", 1));
}

TEST_F(IniFileTest, FailedSetFileKeepsThePathBoundBefore)
{
    WriteBytes(m_path, "[s]\r\nk=1\r\n");
    CIniFile ini;
    ASSERT_TRUE(ini.SetFile(m_path, "r"));
    // Three ways to fail: a missing file for reading, a missing parent folder for writing, and a
    // folder in place of the file.
    EXPECT_FALSE(ini.SetFile(m_folder.File("missing.ini"), "r"));
    EXPECT_FALSE(ini.SetFile(m_folder.File("no/such/folder.ini"), "w"));
    EXPECT_FALSE(ini.SetFile(m_folder.path().string(), "w"));
    // The default is 0, so the 1 shows that m_path is still the file being read.
    EXPECT_EQ(ini.GetInt("s", "k", 0), 1);
}

TEST_F(IniFileTest, JapaneseIsStoredAsCp932)
{
    CIniFile ini(m_path);
    ASSERT_TRUE(ini.SetString("設定", "Path", "/音楽/"));
    EXPECT_EQ(ReadBytes(m_path), "[" + kSectionCp932 + "]\r\nPath=/\x89\xB9\x8A\x79/\r\n");
    EXPECT_EQ(ini.GetString("設定", "Path", "", 260), "/音楽/");
}

TEST_F(IniFileTest, TextCp932CannotHoldMakesTheWholeFileUtf8WithBom)
{
    CIniFile ini(m_path);
    ASSERT_TRUE(ini.SetString("設定", "Path", "/café/"));
    // This second write has to read the file back as UTF-8 and keep it so, though its own text
    // would fit CP932.
    ASSERT_TRUE(ini.SetInt("設定", "Quality", 3));
    EXPECT_EQ(ReadBytes(m_path), "\xEF\xBB\xBF[設定]\r\nPath=/café/\r\nQuality=3\r\n");
    EXPECT_EQ(ini.GetString("設定", "Path", "", 260), "/café/");
}

TEST_F(IniFileTest, Cp932BytesThatPassForUtf8AreKeptBehindTheBom)
{
    CIniFile ini(m_path);
    // In CP932 these two half-width characters are the bytes C3 A9, which are also the UTF-8 form
    // of é. Stored that way they could read back as é, so the file is written as UTF-8 with a
    // mark.
    ASSERT_TRUE(ini.SetString("s", "k", "ﾃｩ"));
    EXPECT_EQ(ReadBytes(m_path), "\xEF\xBB\xBF[s]\r\nk=ﾃｩ\r\n");
    EXPECT_EQ(ini.GetString("s", "k", "", 260), "ﾃｩ");
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};

class IniDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(IniDecodeTest, LosesNothingUnseen)
{
    EXPECT_EQ(DecodeIniBytes(GetParam().bytes), GetParam().text);
}

// After a mark the bytes 90 DD are not tried as CP932, and each becomes a replacement character.
// In the last case 81 opens a two-byte CP932 character, but the CR after it cannot complete one
// and must survive.
INSTANTIATE_TEST_SUITE_P(
    Encodings, IniDecodeTest,
    ::testing::Values(DecodeCase {"Cp932", "[" + kSectionCp932 + "]", "[設定]"},
                      DecodeCase {"BomMeansUtf8", "\xEF\xBB\xBF[\x90\xDD]", "[\xEF\xBF\xBD\xEF\xBF\xBD]"},
                      DecodeCase {"Utf8WithoutBomEditedByHand", "[設定]\r\nPath=/é/", "[設定]\r\nPath=/é/"},
                      DecodeCase {"InvalidInBothBecomesReplacement", "k=\x81\r\nj=\xFF",
                                  "k=\xEF\xBF\xBD\r\nj=\xEF\xBF\xBD"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(IniFileTest, WritingAnewKeepsTheOldFileUntilCommit)
{
    WriteBytes(m_path, "[old]\r\nkey=1\r\n");
    CIniFile ini;
    ASSERT_TRUE(ini.SetFile(m_path, "w"));
    // Mode w starts from nothing, so the old key is gone for readers although the file still has
    // it.
    EXPECT_EQ(ini.GetInt("old", "key", 0), 0);
    ASSERT_TRUE(ini.SetInt("s", "k", 1));
    ASSERT_TRUE(ini.SetInt("s", "j", 2));
    EXPECT_EQ(ini.GetInt("s", "j", 0), 2);
    EXPECT_EQ(ReadBytes(m_path), "[old]\r\nkey=1\r\n");
    ASSERT_TRUE(ini.Commit());
    EXPECT_EQ(ReadBytes(m_path), "[s]\r\nk=1\r\nj=2\r\n");
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    WriteBytes(m_path, "[s]\r\nk=1\r\n");
    CIniFile ini(m_path);
    // A file-size limit makes the write of the new content fail part way.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write over the limit returns an error instead of ending the process.
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Far below the 100 characters of the new value, so the new content cannot fit.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = ini.SetString("s", "k", std::string(100, 'x'));
    // Put back before the checks, whose own output could otherwise meet the limit.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(m_path), "[s]\r\nk=1\r\n");
    // The one entry is Tarnwick.ini, so no half-written file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()), {}), 1);
}

} // namespace

} // namespace tarnwick
