/*
 * Carries the batch's calls straight to the dialog's widgets on the calling thread, so each call
 * returns only after its change is painted or its message box call has returned. The label and the
 * bar are held by QPointer and tested before use, so a call after either is destroyed does
 * nothing.
 */
#include "ui/dialog_batch_reporter.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <climits>

#include "winsys/message_box.h"

namespace {

int ProgressValue(size_t count)
{
    // Counts above INT_MAX are held there, as the bar takes int values.
    return static_cast<int>(std::min<size_t>(count, INT_MAX));
}

}  // namespace

DialogBatchReporter::DialogBatchReporter(QWidget* owner, QLabel* status, QProgressBar* progress)
    : m_owner(owner), m_status(status), m_progress(progress)
{
}

void DialogBatchReporter::SetStatusText(const std::string& text)
{
    if (m_status == nullptr)
        return;
    m_status->setText(QString::fromStdString(text));
    // repaint() paints at once; update() would wait for an event loop.
    m_status->repaint();
}

void DialogBatchReporter::SetProgressRange(size_t rowCount)
{
    if (m_progress == nullptr)
        return;
    m_progress->setRange(0, ProgressValue(rowCount));
    m_progress->repaint();
}

void DialogBatchReporter::SetProgressPos(size_t position)
{
    if (m_progress == nullptr)
        return;
    m_progress->setValue(ProgressValue(position));
    m_progress->repaint();
}

void DialogBatchReporter::OutputWritten(const std::string&) {}

void DialogBatchReporter::LogLineAdded(const std::string&) {}

void DialogBatchReporter::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon)
{
    ShowMessageBox(m_owner, text, caption, icon);
}
