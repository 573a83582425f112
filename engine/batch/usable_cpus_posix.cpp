#include "engine/batch/usable_cpus.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace tarnwick {

unsigned UsableCpuCount()
{
    // taskset, cgroups' cpusets and container limits narrow the affinity
    // mask; the number of CPUs in the machine would oversubscribe them.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&allowed), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace tarnwick
