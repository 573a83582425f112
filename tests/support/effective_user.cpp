/*
 * Switches the process from root to an unprivileged user, either for a scope or for good.
 */
#include "tests/support/effective_user.h"

#include <exception>
#include <stdexcept>

#include <grp.h>
#include <unistd.h>

namespace tarnwick {

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
} // namespace

ScopedUnprivilegedUser::ScopedUnprivilegedUser()
{
    if (::geteuid() != 0)
        return;
    // The group goes first: once the user is no longer root, the group could not be changed.
    if (::setegid(kNoGroup) != 0 || ::seteuid(kNobody) != 0)
        throw std::runtime_error("cannot act as nobody");
    m_switched = true;
}

ScopedUnprivilegedUser::~ScopedUnprivilegedUser()
{
    // The reverse order: regaining user 0 gives back the right to restore the group.
    if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0))
        std::terminate();
}

bool BecomeUnprivilegedUser()
{
    if (::geteuid() != 0)
        return true;
    // The user ids go last, because both group calls need root.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNoGroup, kNoGroup, kNoGroup) == 0
        && ::setresuid(kNobody, kNobody, kNobody) == 0;
}

} // namespace tarnwick
