#include "tests/support/small_disk.h"

namespace tarnwick {

// Windows has no tmpfs to mount: the disk is never there.
SmallDisk::SmallDisk(std::size_t)
{
}

SmallDisk::~SmallDisk() = default;

} // namespace tarnwick
