/*
 * Owns one anonymous mapping, held as a pointer and a size that are set, moved and cleared
 * together.
 */
#include "playback/staging_area.h"

#include <sys/mman.h>

#include <utility>

namespace tarnwick {

StagingArea::StagingArea(size_t bytes)
{
    // mmap refuses a length of zero, so both members keep their empty defaults.
    if (bytes == 0)
        return;
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return;
    // Only a hint: when it is refused, the mapping still works on ordinary pages.
    madvise(mapped, bytes, MADV_HUGEPAGE);
    m_data = static_cast<uint8_t*>(mapped);
    m_size = bytes;
}

StagingArea::~StagingArea()
{
    Free();
}

StagingArea::StagingArea(StagingArea&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

StagingArea& StagingArea::operator=(StagingArea&& other) noexcept
{
    // A self-move would otherwise unmap the memory it is meant to keep.
    if (this != &other) {
        Free();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void StagingArea::Free()
{
    if (m_data)
        munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

} // namespace tarnwick
