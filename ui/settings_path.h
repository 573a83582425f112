#pragma once

#include <filesystem>
#include <string>

// Where the settings file lives: "Tarnwick.ini" in exeFolder, unless
// exeFolder holds no such file and cannot take one (an installed program);
// then in configHome/Tarnwick/.
std::string SettingsPathFor(const std::filesystem::path& exeFolder, const std::filesystem::path& configHome);

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path UserConfigHome();

// The settings path of the running program.
std::string SettingsPath();
