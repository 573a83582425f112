#include "res/icons.h"

std::string_view IconResourcePath(int id)
{
    if (id == kProgramIconId)
        return ":/tarnwick/icons/program.svg";
    return {};
}
