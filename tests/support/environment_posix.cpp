/*
 * Sets or removes a variable of the process environment through setenv, overwriting any earlier
 * value, or unsetenv.
 */
#include "tests/support/environment.h"

#include <cstdlib>

namespace tarnwick {

void SetEnvironment(const char* name, const char* value)
{
    if (value != nullptr)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

} // namespace tarnwick
