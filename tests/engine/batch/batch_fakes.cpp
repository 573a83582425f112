/*
 * Builds file rows and expected output paths for the batch tests; a row gets its name and folder
 * texts and nothing more.
 */
#include "tests/engine/batch/batch_fakes.h"

#include "engine/files/native_path.h"

namespace tarnwick {

FileRow MakeRow(const std::string& folder, const std::string& name)
{
    FileRow row;
    row.texts[kColumnName] = name;
    row.texts[kColumnFolder] = folder;
    return row;
}

std::string OutputIn(const std::string& outputFolder, const std::string& name)
{
    return PathText(NativePath(outputFolder) / NativePath(name));
}

} // namespace tarnwick
