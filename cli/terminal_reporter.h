#pragma once

#include "cli/row_failure_lines.h"
#include "engine/batch/batch.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tarnwick {

// How the progress line is drawn on standard error.
enum class ProgressLine {
    None,
    // Taken back with carriage returns and spaces, for a terminal without
    // escape codes.
    Plain,
    // Taken back with an escape code.
    Escaped,
};

// Shows a batch on the terminal: outputs on standard output (unless out is
// nullptr), each ended by outputEnd, one line per failure on standard error,
// and the progress line (rows done, percent of the audio, time left), redrawn
// in place.
class TerminalReporter final : public BatchObserver {
public:
    TerminalReporter(std::FILE* out, std::FILE* err, ProgressLine progress, char outputEnd = '\n');

    void SetStatusText(const std::string& text) override;
    void SetProgressRange(size_t rowCount) override;
    void SetProgressPos(size_t position) override;
    void SetFineProgress(const BatchProgress& progress) override;
    void OutputWritten(const std::string& outputPath) override;
    void LogLineAdded(const std::string& line) override;
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                        const FailedFile& file) override;
    void FileNotice(const FileFault& notice, const FailedFile& file) override;

    // Prints what is left to say and removes the progress line.
    void EndProgress();

private:
    void PrintLine(std::FILE* stream, const std::string& line);
    void PrintLines(const std::vector<std::string>& lines);
    void DrawProgress();
    void ClearProgress();
    // Takes the progress line back and leaves the cursor at its start.
    std::string Erasure() const;

    std::FILE* m_out;
    std::FILE* m_err;
    ProgressLine m_progress;
    char m_outputEnd;
    RowFailureLines m_failures;
    bool m_progressShown = false;
    std::string m_shownLine;
    int m_shownColumns = 0;
    size_t m_total = 0;
    size_t m_done = 0;
    double m_audioFraction = 0.0;
    std::chrono::steady_clock::time_point m_started;
    std::string m_current;
};

} // namespace tarnwick
