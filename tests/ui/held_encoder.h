#pragma once

#include "engine/batch/batch.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace tarnwick {

// Stands in for the encoder where a test must decide when each row ends: a
// row's encode returns once its input's name is released (or the batch
// stops), failing with its message when one is given for it.
class HeldEncoder {
public:
    explicit HeldEncoder(std::map<std::string, std::string> failures = {})
        : m_failures(std::move(failures))
    {
    }

    EncodeFunction Function();

    void Release(const std::string& name);

    // Releases `name` once every other name given has finished.
    void ReleaseAfter(const std::string& name, std::set<std::string> others);

private:
    std::map<std::string, std::string> m_failures;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::set<std::string> m_released;
    std::set<std::string> m_finished;
    std::jthread m_waiter;
};

} // namespace tarnwick
