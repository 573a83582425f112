#pragma once

#include "engine/rows/folder_walk.h"

#include <chrono>
#include <thread>

namespace tarnwick {

// Real storage where every open waits the given time first, as on a share:
// a folder's test, its listing and each probe are an open each.
inline ListingAccess SlowStorage(std::chrono::microseconds perOpen)
{
    ListingAccess access = ListingAccess::Real();
    if (perOpen.count() == 0)
        return access;
    const auto slowed = [perOpen](auto call) {
        return [perOpen, call](const std::string& path) {
            std::this_thread::sleep_for(perOpen);
            return call(path);
        };
    };
    access.isFolder = slowed(access.isFolder);
    access.listFolder = slowed(access.listFolder);
    access.probe = slowed(access.probe);
    return access;
}

} // namespace tarnwick
