/*
 * Compares the number with the one known icon and returns a view of a string literal, valid for
 * the whole run.
 */
#include "res/icons.h"

namespace tarnwick {

std::string_view IconResourcePath(int id)
{
    if (id == kProgramIconId)
        return ":/tarnwick/icons/program.svg";
    return {};
}

} // namespace tarnwick
