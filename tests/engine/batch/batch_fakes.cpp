#include "tests/engine/batch/batch_fakes.h"

namespace tarnwick {

FileRow MakeRow(const std::string& folder, const std::string& name)
{
    FileRow row;
    row.texts[kColumnName] = name;
    row.texts[kColumnFolder] = folder;
    return row;
}

} // namespace tarnwick
