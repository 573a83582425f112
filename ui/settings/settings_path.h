#pragma once

#include <filesystem>
#include <string>
#include <vector>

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
// configHome/Tarnwick/. Until that file exists, an installed program reads
// the file beside the executable, or else the first Tarnwick/Tarnwick.ini
// of systemFolders (the starting settings the package installs).
SettingsFiles SettingsFilesFor(const std::filesystem::path& exeFolder, const std::filesystem::path& configHome,
                               const std::vector<std::filesystem::path>& systemFolders);

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path UserConfigHome();

// The absolute folders of $XDG_CONFIG_DIRS, in order; /etc/xdg when it
// names none.
std::vector<std::filesystem::path> SystemConfigFolders();

// The settings files of the running program.
SettingsFiles ProgramSettingsFiles();

} // namespace tarnwick
