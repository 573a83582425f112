#include "engine/files/temporary_outputs.h"

#include "engine/files/file_calls.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace tarnwick {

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

int CreateTemporaryOutput(const std::string& path)
{
    Registry& registry = TheRegistry();
    // Created under the lock: once the files are being removed for exit, no
    // new one can appear behind the removal's back.
    const std::lock_guard lock(registry.mutex);
    const int fd = CreateNewFile(path);
    if (fd >= 0)
        registry.paths.push_back(path);
    return fd;
}

void UnregisterTemporaryOutput(const std::string& path)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = std::find(registry.paths.begin(), registry.paths.end(), path);
    if (found != registry.paths.end())
        registry.paths.erase(found);
}

void RemoveTemporaryOutputsForExit()
{
    Registry& registry = TheRegistry();
    registry.mutex.lock();
    for (const std::string& path : registry.paths)
        RemoveFile(path);
}

} // namespace tarnwick
