#pragma once

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

namespace tarnwick {

// The longest stretch in which the GUI thread's event loop ran nothing: a
// timer due every millisecond notes the time since its last run.
class EventLoopStallMeter {
public:
    using Clock = std::chrono::steady_clock;

    // onTick, when given, runs at each tick (to close a dialog, say).
    explicit EventLoopStallMeter(std::function<void()> onTick = {})
    {
        QObject::connect(&m_ticker, &QTimer::timeout, [this, onTick = std::move(onTick)] {
            const Clock::time_point now = Clock::now();
            m_longest = std::max(m_longest, now - m_lastTick);
            m_lastTick = now;
            if (onTick)
                onTick();
        });
        m_ticker.start(1);
    }

    // Measures from now on.
    void Restart()
    {
        m_lastTick = Clock::now();
        m_longest = {};
    }

    double LongestMs() const { return std::chrono::duration<double, std::milli>(m_longest).count(); }

private:
    QTimer m_ticker;
    Clock::time_point m_lastTick = Clock::now();
    Clock::duration m_longest {};
};

} // namespace tarnwick
