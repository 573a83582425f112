#include "ui/folder/folder_edit.h"

#include "engine/rows/folder_path.h"
#include "winsys/file_system_text.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tarnwick {

namespace {

// The folder a dropped path stands for: the path itself when it is a
// folder, else the folder holding it when it exists.
std::optional<std::string> FolderOfDroppedPath(const std::string& path)
{
    if (IsExistingFolder(path))
        return WithTrailingSeparator(path);
    const std::string parent = path.substr(0, path.rfind('/') + 1);
    std::error_code error;
    if (std::filesystem::exists(path, error) && IsExistingFolder(parent))
        return parent;
    return std::nullopt;
}

} // namespace

CFolderEdit::CFolderEdit(QWidget* parent)
    : UrlDropTarget<QLineEdit>(parent)
{
}

void CFolderEdit::OnDropFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    if (const std::optional<std::string> folder = FolderOfDroppedPath(paths.front()))
        setText(FromFileSystemBytes(*folder));
}

} // namespace tarnwick
