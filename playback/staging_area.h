#pragma once

#include <cstddef>
#include <cstdint>

namespace tarnwick {

// Zero-filled memory for one whole sound, on huge pages where the system
// offers them: a sound of minutes takes tens of megabytes, and faulting
// that in page by page costs a good part of the time it takes to decode.
class StagingArea {
public:
    StagingArea() = default;
    // Empty when the memory cannot be had.
    explicit StagingArea(size_t bytes);
    ~StagingArea();
    StagingArea(StagingArea&& other) noexcept;
    StagingArea& operator=(StagingArea&& other) noexcept;

    uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool Empty() const { return m_data == nullptr; }

private:
    void Free();

    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace tarnwick
