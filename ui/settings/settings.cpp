/*
 * Carries a Settings value to and from one section of an INI file. Loading asks for each key with
 * its own default; saving gathers the keys in memory and replaces the file with a single Commit.
 * Both functions must spell the section and keys alike, or a saved value would silently load as
 * its default.
 */
#include "ui/settings/settings.h"

#include "ui/settings/ini_file.h"

#include <filesystem>

namespace tarnwick {

namespace {

constexpr std::string_view kSection = "設定";

} // namespace

Settings LoadSettings(const std::string& iniPath)
{
    Settings settings;
    CIniFile ini;
    if (!ini.SetFile(iniPath, "r"))
        return settings;
    settings.enableSub = ini.GetInt(kSection, "EnableSub", 1);
    settings.enablePath = ini.GetInt(kSection, "EnablePath", 1);
    settings.path = ini.GetString(kSection, "Path", "", kSettingsTextSize);
    settings.addString = ini.GetString(kSection, "AddString", "", kSettingsTextSize);
    settings.quality = ini.GetInt(kSection, "Quality", kQualitySliderDefault);
    // Any non-zero number counts as on, so KeepTags=5 loads as 1, while a value that starts with
    // no number reads as 0.
    settings.keepTags = ini.GetInt(kSection, "KeepTags", 0) != 0 ? 1 : 0;
    settings.keepTree = ini.GetInt(kSection, "KeepTree", 0) != 0 ? 1 : 0;
    settings.skipExisting = ini.GetInt(kSection, "SkipExisting", 0) != 0 ? 1 : 0;
    return settings;
}

bool SaveSettings(const std::string& iniPath, const Settings& settings)
{
    // The file may live in a configuration folder that does not exist yet.
    std::error_code error;
    // Taking the error code keeps this from throwing; if the folder could not be made, SetFile
    // fails below and nothing is saved.
    std::filesystem::create_directories(std::filesystem::path(iniPath).parent_path(), error);
    CIniFile ini;
    if (!ini.SetFile(iniPath, "w"))
        return false;
    ini.SetInt(kSection, "EnableSub", settings.enableSub);
    ini.SetInt(kSection, "EnablePath", settings.enablePath);
    ini.SetString(kSection, "Path", settings.path);
    ini.SetString(kSection, "AddString", settings.addString);
    ini.SetInt(kSection, "Quality", settings.quality);
    ini.SetInt(kSection, "KeepTags", settings.keepTags);
    ini.SetInt(kSection, "KeepTree", settings.keepTree);
    ini.SetInt(kSection, "SkipExisting", settings.skipExisting);
    return ini.Commit();
}

} // namespace tarnwick
