#pragma once

namespace tarnwick {

// How many CPUs this process may run on (its CPU affinity), at least 1.
unsigned UsableCpuCount();

} // namespace tarnwick
