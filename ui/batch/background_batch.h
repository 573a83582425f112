#pragma once

#include "engine/batch/batch.h"

#include <QObject>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QLabel;
class QProgressBar;
class QWidget;

namespace tarnwick {

class DialogBatchObserver;

// Runs one batch at a time on a thread of its own, so that the dialog's
// event loop goes on meanwhile, and hands its result back on the GUI thread.
class BackgroundBatch final : public QObject {
public:
    using FinishedHandler = std::function<void(BatchResult)>;

    BackgroundBatch(QWidget* owner, QLabel* status, QProgressBar* progress, FinishedHandler finished);
    // Stops a batch still running and waits for its thread.
    ~BackgroundBatch() override;

    // The rows and options are the batch's own copies: nothing the dialog
    // does later reaches them.
    void Start(std::vector<FileRow> rows, BatchOptions options, RowWorkFactory makeWork);
    void Stop();
    bool IsRunning() const { return m_running; }

private:
    QWidget* m_owner;
    QLabel* m_status;
    QProgressBar* m_progress;
    FinishedHandler m_finished;
    bool m_running = false;
    std::unique_ptr<DialogBatchObserver> m_observer;
    std::jthread m_thread;
};

} // namespace tarnwick
