#include "tests/ui/held_encoder.h"

#include "engine/base/message_box_service.h"
#include "engine/vorbis/encode_progress.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace tarnwick {

EncodeFunction HeldEncoder::Function()
{
    return [this](const std::string& inputPath, const std::string&, float, MessageBoxService& messages,
                  std::stop_token stop, EncodeProgress& progress) {
        // Half of the row is done while it is held.
        progress.SetFrames(2);
        progress.SetDone(1);
        const std::string name = std::filesystem::path(inputPath).filename().string();
        std::unique_lock lock(m_mutex);
        // A name nobody releases is held for at most 60 seconds; a stop ends the wait early.
        m_changed.wait_for(lock, stop, std::chrono::seconds(60), [&] { return m_released.count(name) != 0; });
        if (stop.stop_requested())
            return false;
        m_finished.insert(name);
        m_changed.notify_all();
        const auto failure = m_failures.find(name);
        if (failure == m_failures.end())
            return true;
        messages.MessageBox(failure->second, "エラー", MessageIcon::Error);
        return false;
    };
}

void HeldEncoder::Release(const std::string& name)
{
    const std::lock_guard lock(m_mutex);
    m_released.insert(name);
    m_changed.notify_all();
}

void HeldEncoder::ReleaseAfter(const std::string& name, std::set<std::string> others)
{
    // m_waiter is declared last, so it is stopped and joined before the mutex and sets it uses are
    // destroyed.
    m_waiter = std::jthread([this, name, others = std::move(others)](std::stop_token stop) {
        {
            // The lock must be gone before Release(), which takes the same non-recursive mutex.
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, stop, [&] {
                return std::includes(m_finished.begin(), m_finished.end(), others.begin(), others.end());
            });
        }
        Release(name);
    });
}

} // namespace tarnwick
