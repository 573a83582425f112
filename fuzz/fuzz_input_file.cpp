/*
 * Puts the bytes into an anonymous memory file and hands out its /proc/self/fd path, which leads
 * there only until the destructor closes the descriptor.
 */
#include "fuzz/fuzz_input_file.h"

#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace tarnwick {

FuzzInputFile::FuzzInputFile(const uint8_t* data, std::size_t size)
    : m_fd(::memfd_create("fuzz-input", MFD_CLOEXEC))
{
    if (m_fd < 0 || ::write(m_fd, data, size) != static_cast<ssize_t>(size))
        std::abort();
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

FuzzInputFile::~FuzzInputFile()
{
    ::close(m_fd);
}

} // namespace tarnwick
