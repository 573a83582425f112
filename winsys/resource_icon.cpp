/*
 * Maps a number to a path, passed with its length since a string_view may lack a terminator.
 */
#include "winsys/resource_icon.h"

#include "res/icons.h"

namespace tarnwick {

QIcon LoadResourceIcon(int id)
{
    const std::string_view path = IconResourcePath(id);
    if (path.empty())
        return {};
    return QIcon(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
}

} // namespace tarnwick
