#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace tarnwick {

// Asks the desktop to draw the user's attention to the window: an urgency
// hint, shown as a marked or flashing task bar entry.
void RequestAttention(QWidget& window);

// While alive, the windows for which attention is requested are recorded
// here instead of being reported to the desktop.
class ScopedAttentionRecorder {
public:
    ScopedAttentionRecorder();
    ~ScopedAttentionRecorder();
    ScopedAttentionRecorder(const ScopedAttentionRecorder&) = delete;
    ScopedAttentionRecorder& operator=(const ScopedAttentionRecorder&) = delete;

    const std::vector<QPointer<QWidget>>& Requests() const { return m_requests; }

private:
    friend void RequestAttention(QWidget& window);

    std::vector<QPointer<QWidget>> m_requests;
    ScopedAttentionRecorder* m_previous;
};

} // namespace tarnwick
