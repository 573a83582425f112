/*
 * Checks how settings are parsed from an ini file, written back, and which path is chosen for
 * reading and for saving. The load and save tests work on real files in temporary folders and
 * compare either whole bytes or a loaded Settings value. The path tests set up folders with chosen
 * permissions, then ask for the paths as an unprivileged user, because root may write wherever the
 * permission bits forbid it. Environment variables, the effective user and a file beside the test
 * binary are shared by the whole process, so scope objects change them and put them back even when
 * a check ends a test early.
 */
#include "tests/support/effective_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "ui/settings/settings.h"
#include "ui/settings/settings_path.h"

#include <map>
#include <optional>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tarnwick {

// GoogleTest finds this printer by argument-dependent lookup, which does not see into an unnamed
// namespace, so it stands outside the one below.
void PrintTo(const Settings& s, std::ostream* out)
{
    *out << "{" << s.enableSub << ", " << s.enablePath << ", \"" << s.path << "\", \"" << s.addString << "\", "
         << s.quality << "}";
}

void PrintTo(const SettingsFiles& files, std::ostream* out)
{
    *out << "{saved " << files.saved << ", read " << files.read << "}";
}

namespace {

namespace fs = std::filesystem;

// The bytes are written as escapes so that they do not depend on the encoding of this source. The
// last escape ends at the bracket because that is not a hexadecimal digit; a letter from a to f
// there would be taken into it.
const std::string kHeaderCp932 = "[\x90\xDD\x92\xE8]\r\n";
const Settings kSaved {0, 1, "/out/", "_x", 60};
// Mode 0555: on a folder, the execute bits let a user reach the files inside, while the lack of
// write bits stops files from being created, renamed or removed there.
constexpr fs::perms kEveryoneReads = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
    | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
// Mode 0666, for a file that a user who does not own it must be able to overwrite.
constexpr fs::perms kEveryoneReadsAndWrites = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
    | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;

struct LoadCase {
    const char* name;
    // Empty means that no file is created at all, which is a different case from a file without
    // keys.
    std::optional<std::string> file;
    Settings expected;
};

class LoadSettingsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettingsTest, GivesDefaultsForWhatIsMissing)
{
    TempDir folder;
    const std::string path = folder.File("Tarnwick.ini");
    if (GetParam().file)
        WriteBytes(path, *GetParam().file);
    EXPECT_EQ(LoadSettings(path), GetParam().expected);
}

// A missing key gives its default, but a present one is taken as it stands: "Quality=abc" gives 0
// and not 50, and 200 is not cut to a smaller range. EnablePath likewise keeps its 2, whereas
// KeepTags=7 becomes 1. In that row KeepTree is absent and loads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsTest,
    ::testing::Values(
        LoadCase {"NoFile", std::nullopt, {1, 1, "", "", 50}},
        LoadCase {"OnlySection", kHeaderCp932, {1, 1, "", "", 50}},
        LoadCase {"QualityNotANumber", kHeaderCp932 + "Quality=abc\r\n", {1, 1, "", "", 0}},
        LoadCase {"AllKeys",
                  kHeaderCp932 + "EnableSub=0\r\nEnablePath=2\r\nPath=/out/\r\nAddString=_v\r\nQuality=200\r\n",
                  {0, 2, "/out/", "_v", 200}},
        // The options beyond the design are 0 or 1.
        LoadCase {"Options", kHeaderCp932 + "KeepTags=7\r\nSkipExisting=1\r\n", {1, 1, "", "", 50, 1, 0, 1}},
        LoadCase {"LongTextKeeps4095Characters",
                  kHeaderCp932 + "Path=" + std::string(5000, 'p') + "\r\n",
                  {1, 1, std::string(4095, 'p'), "", 50}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SaveSettings, WritesExactlyTheSectionAndTheKeysInOrder)
{
    TempDir folder;
    const std::string path = folder.File("Tarnwick.ini");
    // The old content has to vanish: a save replaces the whole file and does not merge its section
    // into what was there.
    WriteBytes(path, "[other]\r\nkept=no\r\n");
    const Settings settings {0, 1, "/out/", "_x", 60, 1, 0, 1};

    ASSERT_TRUE(SaveSettings(path, settings));

    // Comparing all the bytes fixes the order of the keys, the CRLF line ends and the absence of
    // anything after the last key.
    EXPECT_EQ(ReadBytes(path),
              kHeaderCp932 + "EnableSub=0\r\nEnablePath=1\r\nPath=/out/\r\nAddString=_x\r\nQuality=60\r\nKeepTags=1\r\n"
                  + "KeepTree=0\r\nSkipExisting=1\r\n");
    EXPECT_EQ(LoadSettings(path), settings);
}

// The installed starting settings are the defaults with outputs beside
// their inputs, in the very form a save writes.
TEST(SaveSettings, StartingSettingsAreWhatASaveWrites)
{
    const Settings starting {1, 0, "", "", kQualitySliderDefault};
    TempDir folder;
    const std::string path = folder.File("Tarnwick.ini");

    ASSERT_TRUE(SaveSettings(path, starting));

    // The installed file is compared byte for byte, so a change to the keys or the layout that a
    // save writes needs the same change in that file.
    EXPECT_EQ(ReadBytes(path), ReadBytes(TARNWICK_STARTING_SETTINGS));
    EXPECT_EQ(LoadSettings(TARNWICK_STARTING_SETTINGS), starting);
}

TEST(SaveSettings, EmptyFolderTextIsWrittenAndLoadsBackEmpty)
{
    TempDir folder;
    const std::string path = folder.File("Tarnwick.ini");
    ASSERT_TRUE(SaveSettings(path, Settings {1, 0, "", "", 50}));
    // The line break before the key and the one right after the equals sign show that the key
    // stands on its own line with no value, and is not left out.
    EXPECT_NE(ReadBytes(path).find("\r\nPath=\r\n"), std::string::npos);
    EXPECT_EQ(LoadSettings(path), (Settings {1, 0, "", "", 50}));
}

TEST(SaveSettings, CreatesTheConfigurationFolder)
{
    TempDir folder;
    // Two folder levels are missing here, so the save has to create both config and Tarnwick.
    const std::string path = folder.File("config/Tarnwick/Tarnwick.ini");
    ASSERT_TRUE(SaveSettings(path, Settings {}));
    EXPECT_EQ(LoadSettings(path), Settings {});
}

// Settings are written as every whole file is: through a link, and in place
// in a folder this user cannot write.
TEST(SaveSettings, WritesThroughALink)
{
    TempDir folder;
    fs::create_directory(folder / "dotfiles");
    WriteBytes(folder.File("dotfiles/Tarnwick.ini"), "");
    // A relative link target is resolved from the folder that holds the link, not from the working
    // directory, so this points into the temporary folder.
    fs::create_symlink("dotfiles/Tarnwick.ini", folder / "Tarnwick.ini");
    ASSERT_TRUE(SaveSettings(folder.File("Tarnwick.ini"), kSaved));
    // Writing a new file and renaming it over this name would turn the link into a plain file and
    // leave the one in dotfiles empty.
    EXPECT_TRUE(fs::is_symlink(folder / "Tarnwick.ini"));
    EXPECT_EQ(LoadSettings(folder.File("dotfiles/Tarnwick.ini")), kSaved);
}

TEST(SaveSettings, OverwritesAWritableFileInAReadOnlyFolder)
{
    TempDir folder;
    const std::string path = folder.File("Tarnwick.ini");
    WriteBytes(path, "");
    fs::permissions(path, kEveryoneReadsAndWrites);
    // With the folder read-only, a save cannot put a new file beside the old one and rename it, so
    // success means that the existing file was written in place.
    fs::permissions(folder.path(), kEveryoneReads);
    {
        // Root passes permission checks regardless of the mode bits, so the save has to run as
        // another user for the read-only folder to count.
        const ScopedUnprivilegedUser nobody;
        EXPECT_TRUE(SaveSettings(path, kSaved));
    }
    EXPECT_EQ(LoadSettings(path), kSaved);
}

// Names the three places a path can come from, so that the table can be written before the
// temporary folders exist; the test turns each into a real path.
enum class Place { BesideExe, Own, System };

struct LocationCase {
    const char* name;
    bool exeFolderWritable;
    bool fileBesideExe;
    bool ownFile;
    // A Tarnwick/Tarnwick.ini in the second of two system folders.
    bool systemFile;
    Place saved;
    Place read;
};

// Lets GoogleTest name the case in a failure message instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LocationCase& c)
{
    return out << c.name;
}

class SettingsLocation : public ::testing::TestWithParam<LocationCase> {};

// Seen by an ordinary user: a portable copy keeps its settings beside the
// executable; an installed one (a folder only root writes) keeps them in the
// user's own folder, starting from the file beside it, else from the first
// system folder's, until the first save. Either way the executable's folder
// is only looked at, never written.
TEST_P(SettingsLocation, FollowsWhoCanWriteTheExecutablesFolder)
{
    const LocationCase& c = GetParam();
    TempDir exe;
    TempDir config;
    TempDir systemWithout;
    TempDir system;
    fs::permissions(config.path(), kEveryoneReads);
    if (c.fileBesideExe)
        WriteBytes(exe.File("Tarnwick.ini"), "");
    if (c.ownFile) {
        fs::create_directory(config / "Tarnwick");
        WriteBytes(config.File("Tarnwick/Tarnwick.ini"), "");
    }
    if (c.systemFile) {
        fs::create_directory(system / "Tarnwick");
        WriteBytes(system.File("Tarnwick/Tarnwick.ini"), "");
    }
    // Only one of the system folders can hold a file, and it is listed second, so the search must
    // go on past a folder without one.
    for (const TempDir* folder : {&system, &systemWithout})
        fs::permissions(folder->path(), kEveryoneReads);
    fs::permissions(exe.path(), c.exeFolderWritable ? fs::perms::all : kEveryoneReads);
    // Marked after the setup, since creating the file and changing the permissions touch the
    // folder too. From here on, only the call under test could.
    MarkFolderUntouched(exe.path());

    SettingsFiles files;
    {
        const ScopedUnprivilegedUser nobody;
        files = SettingsFilesFor(exe.path(), config.path(), {systemWithout.path(), system.path()});
    }
    const std::map<Place, std::string> paths {{Place::BesideExe, exe.File("Tarnwick.ini")},
                                              {Place::Own, config.File("Tarnwick/Tarnwick.ini")},
                                              {Place::System, system.File("Tarnwick/Tarnwick.ini")}};
    EXPECT_EQ(files, (SettingsFiles {paths.at(c.saved), paths.at(c.read)}));
    EXPECT_FALSE(FolderWasTouched(exe.path()));
}

// "InstalledAfterTheFirstSave" has a file in all three places, and the user's own wins for
// reading. "InstalledWithoutAnyFile" still expects the user's own path for reading, although
// nothing exists there; loading a missing file gives the defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLocation,
    ::testing::Values(
        LocationCase {"PortableWithFile", true, true, false, true, Place::BesideExe, Place::BesideExe},
        LocationCase {"PortableWithoutFileIgnoresTheSystemFile", true, false, false, true, Place::BesideExe,
                      Place::BesideExe},
        LocationCase {"InstalledStartsFromTheFileBesideIt", false, true, false, true, Place::Own, Place::BesideExe},
        LocationCase {"InstalledStartsFromTheSystemFile", false, false, false, true, Place::Own, Place::System},
        LocationCase {"InstalledWithoutAnyFile", false, false, false, false, Place::Own, Place::Own},
        LocationCase {"InstalledAfterTheFirstSave", false, true, true, true, Place::Own, Place::Own}),
    [](const auto& test) { return std::string(test.param.name); });

// Sets an environment variable for the scope, then puts it back.
class ScopedEnvironment {
public:
    // Keeps the name as a pointer, so the string passed must outlive the object, as a literal
    // does.
    ScopedEnvironment(const char* name, const std::string& value)
        : m_name(name)
    {
        // The value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* saved = std::getenv(name))
            m_saved = saved;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before is removed again rather than left empty, since the two can
    // mean different things to a reader.
    ~ScopedEnvironment()
    {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

// Deletes the file on every way out of the scope, including the early returns of a failed ASSERT
// or a skip.
struct RemovedAtEnd {
    fs::path path;
    ~RemovedAtEnd() { fs::remove(path); }
};

// The running program, installed: this test's folder is root's. A
// Tarnwick.ini of root's beside it gives another user's first settings;
// their saves go to their own file, created with its folder.
TEST(ProgramSettings, UserOfAnInstalledProgramStartsFromRootsFileAndSavesTheirOwn)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the folder of this test stands for an installed program's only to root";
    const fs::path besideExe = fs::read_symlink("/proc/self/exe").parent_path() / "Tarnwick.ini";
    // Stops before the write and the cleanup below could overwrite and then delete a file that
    // this test did not create.
    ASSERT_FALSE(fs::exists(besideExe));
    const std::string shared = kHeaderCp932 + "Path=/shared/\r\nQuality=70\r\n";
    WriteBytes(besideExe, shared);
    const RemovedAtEnd removeBesideExe {besideExe};
    TempDir config;
    // The unprivileged user must be able to create the Tarnwick folder in here.
    fs::permissions(config.path(), fs::perms::all);
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", config.path());
    {
        const ScopedUnprivilegedUser nobody;
        // AT_EACCESS checks with the effective user; without it the call would use the real user
        // id.
        if (faccessat(AT_FDCWD, besideExe.c_str(), R_OK, AT_EACCESS) != 0)
            GTEST_SKIP() << "this test's folder is out of an unprivileged user's reach";
        const SettingsFiles files = ProgramSettingsFiles();
        EXPECT_EQ(files, (SettingsFiles {config.File("Tarnwick/Tarnwick.ini"), besideExe.string()}));
        EXPECT_EQ(LoadSettings(files.read), (Settings {1, 1, "/shared/", "", 70}));
        EXPECT_TRUE(SaveSettings(files.saved, kSaved));
        // Once the user's own file exists, it is the one to read as well as to save, and the file
        // beside the executable no longer counts.
        EXPECT_EQ(ProgramSettingsFiles(), OneSettingsFile(files.saved));
        EXPECT_EQ(LoadSettings(files.saved), kSaved);
    }
    EXPECT_EQ(ReadBytes(besideExe), shared);
}

TEST(SettingsPath, ConfigurationHomeFollowsXdgWhenAbsolute)
{
    const ScopedEnvironment home("HOME", "/home/u");
    {
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", "/xdg");
        EXPECT_EQ(UserConfigHome(), "/xdg");
    }
    // The inner scope has ended, so this object starts from the original value and not from
    // "/xdg". A relative path is ignored and the folder under HOME is used.
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(UserConfigHome(), "/home/u/.config");
}

// Relative and empty entries are dropped and the others keep their order:
// "/opt/etc:relative::/etc/xdg" leaves two folders. When nothing is left, as for "relative" alone,
// the answer is /etc/xdg.
TEST(SettingsPath, SystemFoldersAreTheAbsoluteOnesOfXdgElseEtcXdg)
{
    const std::vector<std::pair<std::string, std::vector<fs::path>>> cases {
        {"/opt/etc:relative::/etc/xdg", {"/opt/etc", "/etc/xdg"}},
        {"", {"/etc/xdg"}},
        {"relative", {"/etc/xdg"}},
    };
    for (const auto& [value, expected] : cases) {
        const ScopedEnvironment dirs("XDG_CONFIG_DIRS", value);
        EXPECT_EQ(SystemConfigFolders(), expected) << value;
    }
}

} // namespace

} // namespace tarnwick
