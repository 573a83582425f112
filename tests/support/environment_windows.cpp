/*
 * Sets or removes an environment variable through _putenv_s, which does both.
 */
#include "tests/support/environment.h"

#include <cstdlib>

namespace tarnwick {

void SetEnvironment(const char* name, const char* value)
{
    ::_putenv_s(name, value != nullptr ? value : "");
}

} // namespace tarnwick
