#pragma once

#include "engine/batch.h"

#include <cstdio>
#include <string>

// Shows a batch on the terminal: outputs on standard output, messages and
// failed rows on standard error, and, only when standard error is a
// terminal, one progress line that is redrawn in place.
class TerminalReporter final : public BatchObserver {
public:
    TerminalReporter(std::FILE* out, std::FILE* err, bool showProgress);

    void SetStatusText(const std::string& text) override;
    void SetProgressRange(size_t rowCount) override;
    void SetProgressPos(size_t position) override;
    void OutputWritten(const std::string& outputPath) override;
    void LogLineAdded(const std::string& line) override;
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;

    // Removes the progress line.
    void EndProgress();

private:
    void PrintLine(std::FILE* stream, const std::string& line);
    void DrawProgress();
    void ClearProgress();

    std::FILE* m_out;
    std::FILE* m_err;
    bool m_showProgress;
    bool m_progressShown = false;
    size_t m_total = 0;
    size_t m_done = 0;
    std::string m_current;
};
