/*
 * Makes uniquely named folders for tests and clears them away, even when a test has taken
 * permissions from what they hold. Names are listed in sorted order so that tests can compare them
 * directly.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

namespace tarnwick {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device source;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("tarnwick-test-" + std::to_string(source()));
        // False means that the name is already taken, perhaps by a test running at the same time,
        // so another number is tried.
        if (fs::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Tests make folders read-only; give the owner access back first.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Access is restored on each folder before the increment descends into it. Errors are
    // swallowed, as a destructor must not throw.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // Changing permissions through a link would alter its target, which may lie outside the
        // folder.
        if (!it->is_symlink(ignored))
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
        names.push_back(PathText(entry.path().filename()));
    // A directory iterator gives entries in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tarnwick
