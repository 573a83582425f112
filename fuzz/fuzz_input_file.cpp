#include "fuzz_input_file.h"

#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

FuzzInputFile::FuzzInputFile(const uint8_t* data, std::size_t size)
    : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC))
{
    if (fd_ < 0 || ::write(fd_, data, size) != static_cast<ssize_t>(size))
        std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

FuzzInputFile::~FuzzInputFile()
{
    ::close(fd_);
}
