#include "ui/batch/background_batch.h"

#include "ui/batch/dialog_batch_observer.h"
#include "winsys/message_box.h"

#include <QMetaObject>

#include <system_error>

namespace tarnwick {

namespace {

constexpr const char* kThreadNotStarted = "スレッドを開始できません";

} // namespace

BackgroundBatch::BackgroundBatch(QWidget* owner, QLabel* status, QProgressBar* progress, FinishedHandler finished)
    : m_owner(owner)
    , m_status(status)
    , m_progress(progress)
    , m_finished(std::move(finished))
{
}

BackgroundBatch::~BackgroundBatch()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_observer->Abandon();
    m_thread.join();
}

void BackgroundBatch::Start(std::vector<FileRow> rows, BatchOptions options, RowWorkFactory makeWork)
{
    m_running = true;
    m_observer = std::make_unique<DialogBatchObserver>(m_owner, m_status, m_progress);
    try {
        m_thread = std::jthread([this, rows = std::move(rows), options = std::move(options),
                                 makeWork = std::move(makeWork)](std::stop_token stop) {
            BatchResult result = RunBatch(rows, options, *m_observer, makeWork, stop);
            // Queued behind everything the batch showed, so the dialog sees
            // its end last.
            QMetaObject::invokeMethod(
                this,
                [this, result = std::move(result)]() mutable {
                    m_thread.join();
                    m_running = false;
                    m_finished(std::move(result));
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // At the system's thread limit: nothing was begun, so nothing is
        // left behind; the dialog is as before the command.
        ShowMessageBox(m_owner, kThreadNotStarted, kErrorCaption, QMessageBox::Critical);
        m_running = false;
        m_finished(BatchResult {});
    }
}

void BackgroundBatch::Stop()
{
    m_thread.request_stop();
}

} // namespace tarnwick
