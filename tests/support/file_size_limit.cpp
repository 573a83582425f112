/*
 * Lowers the process's file size limit for a scope, then restores the limit and the signal
 * handler.
 */
#include "tests/support/file_size_limit.h"

namespace tarnwick {

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Keeping the hard limit lets the soft one be raised again without root.
    const rlimit limited {bytes, m_saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace tarnwick
