/*
 * Keeps a mutex-guarded list of paths: each output is registered while it is being written and
 * unregistered afterwards, and what remains is unlinked at exit.
 */
#include "engine/temporary_outputs.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::string> paths;
};

// Never destroyed: a signal can arrive while static objects are torn down.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

void RegisterTemporaryOutput(const std::string& path)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.paths.push_back(path);
}

void UnregisterTemporaryOutput(const std::string& path)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = std::find(registry.paths.begin(), registry.paths.end(), path);
    // An unknown path is ignored, and of duplicates only one entry goes.
    if (found != registry.paths.end())
        registry.paths.erase(found);
}

void RemoveTemporaryOutputsForExit()
{
    Registry& registry = TheRegistry();
    // No guard here, as it would unlock on return; later calls block on this mutex.
    registry.mutex.lock();
    for (const std::string& path : registry.paths)
        ::unlink(path.c_str());
}
