/*
 * Picks the files for saving and reading settings from two places: the executable's folder and the
 * user's configuration folder. ProgramSettingsFiles finds both and SettingsFilesFor chooses; a
 * writable executable folder wins outright, whether or not it holds a file yet.
 */
#include "ui/settings_path.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tarnwick {

namespace {

constexpr char kFileName[] = "Tarnwick.ini";

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? std::filesystem::path(user->pw_dir) : std::filesystem::path();
}

} // namespace

SettingsFiles SettingsFilesFor(const std::filesystem::path& exeFolder, const std::filesystem::path& configHome)
{
    const std::string besideExe = (exeFolder / kFileName).string();
    // Asked of the permissions, not tried with a file: an installed
    // program's folder must not see a trial file at every start.
    if (faccessat(AT_FDCWD, exeFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return {besideExe, besideExe};
    const std::string own = (configHome / "Tarnwick" / kFileName).string();
    std::error_code error;
    // The file beside the executable is read only while the user's own is absent. With neither
    // present both paths are the user's own, so loading finds no file there.
    const bool startsBesideExe = !std::filesystem::exists(own, error) && std::filesystem::exists(besideExe, error);
    return {own, startsBesideExe ? besideExe : own};
}

std::filesystem::path UserConfigHome()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr) {
        // A relative value is ignored, since it would name a different folder for each working
        // directory.
        const std::filesystem::path configPath(config);
        if (configPath.is_absolute())
            return configPath;
    }
    return HomeFolder() / ".config";
}

SettingsFiles ProgramSettingsFiles()
{
    std::error_code error;
    // If the link cannot be read, exe is empty, the permission check fails on the empty folder,
    // and the user's own file is chosen for saving.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return SettingsFilesFor(exe.parent_path(), UserConfigHome());
}

} // namespace tarnwick
