#pragma once

#include "engine/files/native_path.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick {

// A path in a test: a std::filesystem::path that also passes as the
// program's own text of a path (UTF-8), which the program's functions take.
class TestPath : public std::filesystem::path {
public:
    TestPath() = default;
    TestPath(std::filesystem::path whole)
        : std::filesystem::path(std::move(whole))
    {
    }
    operator std::string() const { return PathText(*this); }
    TestPath operator/(const std::filesystem::path& name) const
    {
        return static_cast<const std::filesystem::path&>(*this) / name;
    }
};

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    TestPath operator/(const std::filesystem::path& name) const { return m_path / name; }
    std::string File(const std::string& name) const { return PathText(m_path / NativePath(name)); }
    // The names of the entries, in name order.
    std::vector<std::string> EntryNames() const;

private:
    std::filesystem::path m_path;
};

// The names of a folder's entries, in name order.
std::vector<std::string> EntryNames(const std::filesystem::path& folder);

// Sets a folder's time long ago, so that FolderWasTouched tells afterwards
// whether an entry was made or removed in it, even one removed again.
void MarkFolderUntouched(const std::filesystem::path& folder);
bool FolderWasTouched(const std::filesystem::path& folder);

} // namespace tarnwick
