#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

#include "effective_user.h"
#include "temp_dir.h"
#include "ui/settings.h"
#include "ui/settings_path.h"

void PrintTo(const Settings& s, std::ostream* out)
{
    *out << "{" << s.enableSub << ", " << s.enablePath << ", \"" << s.path << "\", \"" << s.addString << "\", "
         << s.quality << "}";
}

namespace {

const std::string kHeaderCp932 = "[\x90\xDD\x92\xE8]\r\n";

struct LoadCase {
    const char* name;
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

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, {1, 1, "", "", 50}},
        LoadCase{"OnlySection", kHeaderCp932, {1, 1, "", "", 50}},
        LoadCase{"QualityNotANumber", kHeaderCp932 + "Quality=abc\r\n", {1, 1, "", "", 0}},
        LoadCase{"AllKeys",
                 kHeaderCp932 + "EnableSub=0\r\nEnablePath=2\r\nPath=/out/\r\nAddString=_v\r\nQuality=200\r\n",
                 {0, 2, "/out/", "_v", 200}},
        LoadCase{"LongTextKeeps4095Characters", kHeaderCp932 + "Path=" + std::string(5000, 'p') + "\r\n",
                 {1, 1, std::string(4095, 'p'), "", 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveSettings, WritesExactlyTheSectionAndFiveKeysInOrder)
{
    TempDir folder;
    const std::string path = folder.File("Tarnwick.ini");
    WriteBytes(path, "[other]\r\nkept=no\r\n");
    const Settings settings{0, 1, "/out/", "_x", 60};

    ASSERT_TRUE(SaveSettings(path, settings));

    EXPECT_EQ(ReadBytes(path),
              kHeaderCp932 + "EnableSub=0\r\nEnablePath=1\r\nPath=/out/\r\nAddString=_x\r\nQuality=60\r\n");
    EXPECT_EQ(LoadSettings(path), settings);
}

TEST(SaveSettings, EmptyFolderTextIsWrittenAndLoadsBackEmpty)
{
    TempDir folder;
    const std::string path = folder.File("Tarnwick.ini");
    ASSERT_TRUE(SaveSettings(path, Settings{1, 0, "", "", 50}));
    EXPECT_NE(ReadBytes(path).find("\r\nPath=\r\n"), std::string::npos);
    EXPECT_EQ(LoadSettings(path), (Settings{1, 0, "", "", 50}));
}

TEST(SaveSettings, CreatesTheConfigurationFolder)
{
    TempDir folder;
    const std::string path = folder.File("config/Tarnwick/Tarnwick.ini");
    ASSERT_TRUE(SaveSettings(path, Settings{}));
    EXPECT_EQ(LoadSettings(path), Settings{});
}

TEST(SettingsPath, BesideTheExecutableWhenItsFolderIsWritable)
{
    TempDir exe;
    EXPECT_EQ(SettingsPathFor(exe.path(), "/config"), exe.File("Tarnwick.ini"));
}

TEST(SettingsPath, InTheConfigurationFolderWhenTheExecutablesFolderIsNotWritable)
{
    // Not even root can create files in /proc.
    EXPECT_EQ(SettingsPathFor("/proc", "/home/u/.config"), "/home/u/.config/Tarnwick/Tarnwick.ini");
}

TEST(SettingsPath, BesideTheExecutableWhenItsReadOnlyFolderHoldsTheFile)
{
    TempDir exe;
    WriteBytes(exe.File("Tarnwick.ini"), "");
    chmod(exe.path().c_str(), 0555);
    {
        // Root writes into read-only folders.
        const ScopedUnprivilegedUser nobody;
        EXPECT_EQ(SettingsPathFor(exe.path(), "/config"), exe.File("Tarnwick.ini"));
    }
    chmod(exe.path().c_str(), 0755);
}

TEST(SettingsPath, ConfigurationHomeFollowsXdgWhenAbsolute)
{
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = savedXdg ? savedXdg : "";
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(UserConfigHome(), "/xdg");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(UserConfigHome(), std::filesystem::path(std::getenv("HOME")) / ".config");
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
