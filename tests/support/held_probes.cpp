/*
 * Wraps the real storage access so that probes of paths with the chosen ending block on a
 * condition variable until Release. The counters and the flag sit in one shared state under its
 * mutex, and the probe function holds a share of that state, so a blocked probe may outlive the
 * object. The flag stays set after Release, so later probes pass straight through.
 */
#include "tests/support/held_probes.h"

#include <condition_variable>
#include <mutex>

namespace tarnwick {

struct HeldProbes::State {
    std::string heldEnding;
    ListingAccess real = ListingAccess::Real();
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    size_t calls = 0;
    size_t held = 0;
    size_t everHeld = 0;
};

HeldProbes::HeldProbes(std::string heldEnding)
    : m_state(std::make_shared<State>())
{
    m_state->heldEnding = std::move(heldEnding);
}

HeldProbes::~HeldProbes()
{
    Release();
}

ListingAccess HeldProbes::Access() const
{
    ListingAccess access = m_state->real;
    access.probe = [state = m_state](const std::string& path) {
        {
            std::unique_lock lock(state->mutex);
            ++state->calls;
            state->changed.notify_all();
            if (path.ends_with(state->heldEnding)) {
                ++state->held;
                ++state->everHeld;
                state->changed.notify_all();
                state->changed.wait(lock, [&] { return state->released; });
                --state->held;
            }
        }
        // The mutex is let go before the real probe runs, so a slow one stalls neither other
        // probes nor the counters.
        return state->real.probe(path);
    };
    return access;
}

void HeldProbes::WaitUntilHeld(size_t count) const
{
    std::unique_lock lock(m_state->mutex);
    // everHeld never goes down, so probes that have already come back still count.
    m_state->changed.wait(lock, [&] { return m_state->everHeld >= count; });
}

size_t HeldProbes::Calls() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->calls;
}

size_t HeldProbes::StillHeld() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->held;
}

void HeldProbes::Release()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->released = true;
    m_state->changed.notify_all();
}

} // namespace tarnwick
