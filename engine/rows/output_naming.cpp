/*
 * Builds the texts that follow from a row's input: its output file name, its subfolders below the
 * output folder and its status line.
 */
#include "engine/rows/output_naming.h"

#include "engine/files/native_path.h"
#include "engine/rows/folder_path.h"

#include <filesystem>

namespace tarnwick {

std::string OutputFileName(const std::string& inputName, const std::string& appendText)
{
    // "a.b.wav" with "_x" gives "a.b_x.ogg"; without a dot, npos makes substr keep the whole name.
    const size_t dot = inputName.rfind('.');
    return inputName.substr(0, dot) + appendText + ".ogg";
}

std::string MirroredFolder(const FileRow& row)
{
    const std::string dropped = row.DroppedFolder();
    if (dropped.empty())
        return {};
    // "." or "music/.." are named by the folder they stand for.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(NativePath(dropped), error).lexically_normal();
    if (error)
        folder = NativePath(dropped).lexically_normal();
    // A trailing separator leaves the last part empty, so the parent path is taken: "/data/music/"
    // becomes "/data/music".
    if (!folder.has_filename())
        folder = folder.parent_path();
    const std::string name = PathText(folder.filename());
    const std::string below = row.Folder().substr(dropped.size());
    // Dropping "/data/music/" gives "music/a/" for a row in "/data/music/a/"; a root has no name,
    // so only the part below it remains.
    return name.empty() || name == "." || name == ".." ? below : name + PathSeparator() + below;
}

std::string ConversionStatusLine(const std::string& inputName, const std::string& outputName)
{
    return inputName + " -> " + outputName;
}

} // namespace tarnwick
