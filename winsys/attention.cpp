/*
 * Sends attention requests to the desktop, or to the innermost living recorder when there is one.
 */
#include "winsys/attention.h"

#include <QApplication>

#include <utility>

namespace tarnwick {

namespace {

ScopedAttentionRecorder*& CurrentRecorder()
{
    static ScopedAttentionRecorder* recorder = nullptr;
    return recorder;
}

} // namespace

void RequestAttention(QWidget& window)
{
    if (ScopedAttentionRecorder* recorder = CurrentRecorder())
        recorder->m_requests.push_back(&window);
    else
        QApplication::alert(&window);
}

ScopedAttentionRecorder::ScopedAttentionRecorder()
    : m_previous(std::exchange(CurrentRecorder(), this))
{
}

// Restores the recorder that was current before, so nested recorders must be destroyed in reverse
// order of their creation.
ScopedAttentionRecorder::~ScopedAttentionRecorder()
{
    CurrentRecorder() = m_previous;
}

} // namespace tarnwick
