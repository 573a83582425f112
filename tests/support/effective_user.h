#pragma once

#include <sys/types.h>

namespace tarnwick {

// While it lives, the process acts as the unprivileged user "nobody" when it
// runs as root, so that permission bits (read-only files and folders) apply
// as they do for ordinary users. Without root it changes nothing.
class ScopedUnprivilegedUser {
public:
    ScopedUnprivilegedUser();
    ~ScopedUnprivilegedUser();
    ScopedUnprivilegedUser(const ScopedUnprivilegedUser&) = delete;
    ScopedUnprivilegedUser& operator=(const ScopedUnprivilegedUser&) = delete;

private:
    bool m_switched = false;
};

// Makes this process "nobody" for good, real and effective ids alike, as a
// child does before it runs a program as that user; async-signal-safe.
// Without root it changes nothing. False when the ids could not be changed.
bool BecomeUnprivilegedUser();

} // namespace tarnwick
