#pragma once

#include <QPointer>

#include "engine/batch.h"

class QLabel;
class QProgressBar;
class QWidget;

// Shows a batch in the main dialog while its command runs: the status text
// and the progress bar are repainted at once after each change, without an
// event loop (the dialog takes no input meanwhile); message boxes are owned
// by the dialog.
class DialogBatchReporter final : public BatchReporter {
public:
    DialogBatchReporter(QWidget* owner, QLabel* status, QProgressBar* progress);

    void SetStatusText(const std::string& text) override;
    void SetProgressRange(size_t rowCount) override;
    void SetProgressPos(size_t position) override;
    // The result dialog takes the batch's results at once when it ends.
    void OutputWritten(const std::string& outputPath) override;
    void LogLineAdded(const std::string& line) override;
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;

private:
    QPointer<QWidget> m_owner;
    QPointer<QLabel> m_status;
    QPointer<QProgressBar> m_progress;
};
