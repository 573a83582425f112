#include "engine/batch/usable_cpus.h"

#include <algorithm>
#include <bit>
#include <thread>

#include <windows.h>

namespace tarnwick {

unsigned UsableCpuCount()
{
    // start /affinity and job objects narrow the process's mask.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace tarnwick
