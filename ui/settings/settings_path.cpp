/*
 * Decides which INI file the program saves its settings to and which one it reads them from.
 * ProgramSettingsFiles gathers the executable's folder and the folders named by the environment,
 * and SettingsFilesFor chooses among them by looking at permissions and existing files, without
 * creating anything. The two paths differ only while the user has no file of their own and another
 * one supplies the starting values.
 */
#include "ui/settings/settings_path.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace tarnwick {

namespace {

constexpr char kProgramFolder[] = "Tarnwick";
constexpr char kFileName[] = "Tarnwick.ini";

std::filesystem::path HomeFolder()
{
    // An empty HOME counts as unset, and the password database is asked instead; the result is an
    // empty path when that has no answer either.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? std::filesystem::path(user->pw_dir) : std::filesystem::path();
}

} // namespace

SettingsFiles SettingsFilesFor(const std::filesystem::path& exeFolder, const std::filesystem::path& configHome,
                               const std::vector<std::filesystem::path>& systemFolders)
{
    const std::string besideExe = (exeFolder / kFileName).string();
    // Asked of the permissions, not tried with a file: an installed
    // program's folder must not see a trial file at every start.
    if (faccessat(AT_FDCWD, exeFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return {besideExe, besideExe};
    const std::string own = (configHome / kProgramFolder / kFileName).string();
    // The user's own file comes first so that, once saved, it hides the others.
    std::vector<std::string> readOrder {own, besideExe};
    for (const std::filesystem::path& folder : systemFolders)
        readOrder.push_back((folder / kProgramFolder / kFileName).string());
    std::error_code error;
    for (const std::string& candidate : readOrder) {
        // With the error code, a candidate that cannot be examined counts as absent and the search
        // goes on instead of throwing.
        if (std::filesystem::exists(candidate, error))
            return {own, candidate};
    }
    return {own, own};
}

std::filesystem::path UserConfigHome()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr) {
        const std::filesystem::path configPath(config);
        if (configPath.is_absolute())
            return configPath;
    }
    return HomeFolder() / ".config";
}

std::vector<std::filesystem::path> SystemConfigFolders()
{
    std::vector<std::filesystem::path> folders;
    if (const char* dirs = std::getenv("XDG_CONFIG_DIRS"); dirs != nullptr) {
        const std::string_view list(dirs);
        // Empty and relative entries are skipped: "/a::/b" gives "/a", then an empty piece at 3,
        // then "/b" from 4 to 6, and start becomes 7, past the size, which ends the loop.
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(':', start), list.size());
            const std::filesystem::path folder(list.substr(start, end - start));
            if (folder.is_absolute())
                folders.push_back(folder);
            start = end + 1;
        }
    }
    if (folders.empty())
        folders.emplace_back("/etc/xdg");
    return folders;
}

SettingsFiles ProgramSettingsFiles()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return SettingsFilesFor(exe.parent_path(), UserConfigHome(), SystemConfigFolders());
}

} // namespace tarnwick
