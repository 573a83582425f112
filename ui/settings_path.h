#pragma once

#include <filesystem>
#include <string>

namespace tarnwick {

// Where a program's settings are written, and where they are read from.
struct SettingsFiles {
    std::string saved;
    std::string read;

    bool operator==(const SettingsFiles&) const = default;
};

// One file that the settings are both read from and saved to.
inline SettingsFiles OneSettingsFile(const std::string& path)
{
    return {path, path};
}

// The settings files of a program whose executable lies in exeFolder:
// "Tarnwick.ini" there when this user can write that folder (a portable
// copy); otherwise (an installed program) the user's own file in
// configHome/Tarnwick/, read from the file beside the executable, if there
// is one, until the user's own file exists.
SettingsFiles SettingsFilesFor(const std::filesystem::path& exeFolder, const std::filesystem::path& configHome);

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path UserConfigHome();

// The settings files of the running program.
SettingsFiles ProgramSettingsFiles();

} // namespace tarnwick
