#pragma once

#include "engine/rows/folder_walk.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tarnwick {

// Storage on which the probes of chosen files do not come back until
// released, as on a hung mount; every other call goes to the real storage.
// A probe still held when the object goes is released then, and what it
// waits on lives as long as the probe does.
class HeldProbes {
public:
    // Probes of paths ending in heldEnding are held.
    explicit HeldProbes(std::string heldEnding);
    ~HeldProbes();
    HeldProbes(const HeldProbes&) = delete;
    HeldProbes& operator=(const HeldProbes&) = delete;

    ListingAccess Access() const;
    // Waits until count probes are held, or have been, at once.
    void WaitUntilHeld(size_t count) const;
    // Probes that have been called, held or not.
    size_t Calls() const;
    // Probes held and not yet back.
    size_t StillHeld() const;
    void Release();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace tarnwick
