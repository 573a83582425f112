#include "ui/settings_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "ui/atomic_file.h"

namespace {

constexpr char kFileName[] = "Tarnwick.ini";

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? std::filesystem::path(user->pw_dir) : std::filesystem::path();
}

}  // namespace

std::string SettingsPathFor(const std::filesystem::path& exeFolder, const std::filesystem::path& configHome)
{
    const std::filesystem::path besideExe = exeFolder / kFileName;
    std::error_code error;
    if (std::filesystem::exists(besideExe, error) || CanReplaceFile(besideExe.string()))
        return besideExe.string();
    return (configHome / "Tarnwick" / kFileName).string();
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

std::string SettingsPath()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return SettingsPathFor(exe.parent_path(), UserConfigHome());
}
