/*
 * Makes and removes the tests' scratch folders, and tells from a folder's modification time
 * whether its entries changed.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {
// Whole seconds since the epoch, far from any time a running test would produce.
constexpr time_t kLongAgo = 1000;
} // namespace

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "tarnwick-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    // mkdtemp has replaced the X characters in place, so pattern now holds the real name.
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Tests make folders read-only; give the owner access back first.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    // A folder is opened only when the iterator steps on from it, so rights given in the body come
    // in time. Symlinks are left alone, as permissions would change their target.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_path, ignored);
}

std::vector<std::string> TempDir::EntryNames() const
{
    return tarnwick::EntryNames(m_path);
}

std::vector<std::string> EntryNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void MarkFolderUntouched(const fs::path& folder)
{
    const timespec times[2] = {{kLongAgo, 0}, {kLongAgo, 0}};
    if (::utimensat(AT_FDCWD, folder.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the time of " + folder.string());
}

bool FolderWasTouched(const fs::path& folder)
{
    struct stat status {};
    // A folder that cannot be read, for instance because it is gone, counts as touched.
    return ::stat(folder.c_str(), &status) != 0 || status.st_mtim.tv_sec != kLongAgo;
}

} // namespace tarnwick
