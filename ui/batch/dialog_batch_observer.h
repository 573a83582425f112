#pragma once

#include "engine/batch/batch.h"

#include <QPointer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QLabel;
class QProgressBar;
class QWidget;

namespace tarnwick {
class DialogMessageBox;
}

namespace tarnwick {

// The bar moves in finer steps than rows: each row takes this many, as many
// as fit the bar's range.
int ProgressUnitsPerRow(size_t rowCount);

// Shows a batch that runs on another thread in the main dialog: each call
// is carried to the GUI thread in the order it was made. A message box call
// blocks the batch's thread (not its encoders) until the user has dismissed
// the box, which the dialog owns.
class DialogBatchObserver final : public BatchObserver {
public:
    DialogBatchObserver(QWidget* owner, QLabel* status, QProgressBar* progress);

    void SetStatusText(const std::string& text) override;
    void SetProgressRange(size_t rowCount) override;
    void SetProgressPos(size_t position) override;
    // The bar stands at the rows reported and the part done of the next
    // one, short of that row's own step, and never goes back.
    void SetFineProgress(const BatchProgress& progress) override;
    // The result dialog takes the batch's results at once when it ends.
    void OutputWritten(const std::string& outputPath) override;
    void LogLineAdded(const std::string& line) override;
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                        const FailedFile& file) override;

    // From the GUI thread, when the dialog goes while the batch still runs:
    // a message box call waiting for its box returns, and later ones return
    // at once, so that the batch's thread can be joined.
    void Abandon();

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
    };

    QPointer<QWidget> m_owner;
    QPointer<QLabel> m_status;
    QPointer<QProgressBar> m_progress;
    int m_unitsPerRow = 1;
    // The bar's value last sent to the GUI thread.
    int m_posted = 0;
    std::mutex m_mutex;
    bool m_abandoned = false;
    // The gate of the message box on screen; shared with the GUI thread's
    // call, which may outlive this object.
    std::shared_ptr<Gate> m_waiting;

    // Shows the box on the GUI thread and waits until it is dismissed.
    void ShowAndWait(std::function<void(DialogMessageBox&)> show);
};

} // namespace tarnwick
