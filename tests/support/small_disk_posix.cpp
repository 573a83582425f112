/*
 * Limits a folder's space by mounting a sized tmpfs on it.
 */
#include "tests/support/small_disk.h"

#include <string>

#include <sys/mount.h>

namespace tarnwick {

SmallDisk::SmallDisk(std::size_t bytes)
{
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    m_mounted =
        ::mount("tarnwick-test", m_folder.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.c_str())
        == 0;
}

SmallDisk::~SmallDisk()
{
    // Runs before m_folder's destructor, which could not remove a mount point; MNT_DETACH works
    // even while files are open.
    if (m_mounted)
        ::umount2(m_folder.path().c_str(), MNT_DETACH);
}

} // namespace tarnwick
