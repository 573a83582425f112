/*
 * Carries a batch's reports from its thread to the dialog's controls. Status and progress changes
 * are posted and return at once, while a message box call posts its box and then waits on a Gate
 * that the dismissed box or Abandon opens. m_mutex covers only m_abandoned and m_waiting; the
 * progress scale and last posted value have no lock, so progress calls must not overlap.
 */
#include "ui/batch/dialog_batch_observer.h"

#include "i18n/program_text.h"
#include "winsys/dialog_message_box.h"
#include "winsys/file_system_text.h"

#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>

#include <algorithm>
#include <climits>

namespace tarnwick {

namespace {

constexpr int kMostUnitsPerRow = 1000;

int ProgressValue(size_t rows, int unitsPerRow)
{
    const auto units = static_cast<size_t>(unitsPerRow);
    // Rows are capped before multiplying so that the product fits an int: at 1000 units per row,
    // anything above 2147483 rows gives 2147483000.
    return static_cast<int>(std::min<size_t>(rows, INT_MAX / units) * units);
}

// Runs change on the GUI thread after every call posted before it. A call
// still queued when the control is destroyed is dropped with it. The test
// here, on the batch's thread, is safe only because the dialog joins that
// thread (its BackgroundBatch goes first) before its controls are destroyed.
template <class Control, class Change> void Post(const QPointer<Control>& control, Change change)
{
    if (control != nullptr)
        QMetaObject::invokeMethod(
            control.data(), [control, change] { change(*control); }, Qt::QueuedConnection);
}

} // namespace

int ProgressUnitsPerRow(size_t rowCount)
{
    // No rows count as one, which avoids dividing by zero. 10,000,000 rows get 214 units each, and
    // counts above INT_MAX still get 1.
    return static_cast<int>(std::clamp<size_t>(INT_MAX / std::max<size_t>(rowCount, 1), 1, kMostUnitsPerRow));
}

DialogBatchObserver::DialogBatchObserver(QWidget* owner, QLabel* status, QProgressBar* progress)
    : m_owner(owner)
    , m_status(status)
    , m_progress(progress)
{
}

void DialogBatchObserver::SetStatusText(const std::string& text)
{
    Post(m_status, [text = OnOneLine(ProgramQString(text))](QLabel& status) { status.setText(text); });
}

void DialogBatchObserver::SetProgressRange(size_t rowCount)
{
    // Sets the scale for the positions that follow, so it must come before them.
    m_unitsPerRow = ProgressUnitsPerRow(rowCount);
    Post(m_progress,
         [maximum = ProgressValue(rowCount, m_unitsPerRow)](QProgressBar& progress) { progress.setRange(0, maximum); });
}

void DialogBatchObserver::SetProgressPos(size_t position)
{
    // Posted even when lower than the last value; it also resets the mark that fine progress has
    // to pass.
    m_posted = ProgressValue(position, m_unitsPerRow);
    Post(m_progress, [value = m_posted](QProgressBar& progress) { progress.setValue(value); });
}

void DialogBatchObserver::SetFineProgress(const BatchProgress& progress)
{
    // With 1000 units and 2 rows reported, a fraction of 0.5 gives 2500 and 1.0 gives 2999,
    // leaving 3000 to the row's own report.
    const int inRow = std::min(static_cast<int>(progress.rowFraction * m_unitsPerRow), m_unitsPerRow - 1);
    const int value = ProgressValue(progress.rowsReported, m_unitsPerRow) + std::max(inRow, 0);
    // Only forward: the GUI thread gets no call that would change nothing.
    if (value <= m_posted)
        return;
    m_posted = value;
    Post(m_progress, [value](QProgressBar& bar) { bar.setValue(value); });
}

void DialogBatchObserver::OutputWritten(const std::string&)
{
}

void DialogBatchObserver::LogLineAdded(const std::string&)
{
}

void DialogBatchObserver::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon)
{
    ShowAndWait([text, caption, icon](DialogMessageBox& box) { box.MessageBox(text, caption, icon); });
}

void DialogBatchObserver::FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                         const FailedFile& file)
{
    ShowAndWait([text, caption, icon, file](DialogMessageBox& box) { box.FileMessageBox(text, caption, icon, file); });
}

void DialogBatchObserver::ShowAndWait(std::function<void(DialogMessageBox&)> show)
{
    auto gate = std::make_shared<Gate>();
    {
        // Testing m_abandoned and storing the gate under one lock means that Abandon either finds
        // this gate or makes this call return; otherwise the thread could wait for ever.
        const std::lock_guard lock(m_mutex);
        if (m_abandoned || m_owner == nullptr)
            return;
        m_waiting = gate;
    }
    // The call captures copies and not this, because it may run after Abandon has released the
    // waiting thread.
    QMetaObject::invokeMethod(
        m_owner.data(),
        [owner = m_owner, gate, show = std::move(show)] {
            DialogMessageBox box(owner);
            show(box);
            // Locked only after the box is dismissed, so that Abandon can open the gate while the
            // box is still up.
            const std::lock_guard lock(gate->mutex);
            gate->open = true;
            gate->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(gate->mutex);
    // The condition also covers a gate opened before the wait began.
    gate->changed.wait(lock, [&] { return gate->open; });
}

void DialogBatchObserver::Abandon()
{
    std::shared_ptr<Gate> gate;
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
        // Copied here and opened after m_mutex is released, so the two mutexes are never held
        // together. The gate may belong to a box already dismissed; opening it again changes
        // nothing.
        gate = m_waiting;
    }
    if (gate == nullptr)
        return;
    const std::lock_guard lock(gate->mutex);
    gate->open = true;
    gate->changed.notify_all();
}

} // namespace tarnwick
