#pragma once

#include <csignal>

#include <sys/resource.h>

namespace tarnwick {

// While it lives, every write past `bytes` into a file fails as on a full
// disk (EFBIG instead of the signal).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace tarnwick
