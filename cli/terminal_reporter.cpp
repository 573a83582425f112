/*
 * Keeps a progress line below the outputs and failures that scroll past. PrintLine takes the
 * progress line back, writes its text and draws the progress again, so the two streams can share a
 * terminal. Messages wait in m_failures until the row's outcome is known: LogLineAdded takes them
 * for a failed row, OutputWritten prints them for a converted one, and EndProgress prints what
 * remains.
 */
#include "cli/terminal_reporter.h"

#include "cli/program_output.h"
#include "cli/progress_line_text.h"
#include "cli/terminal_width.h"
#include "engine/batch/existing_output_skip.h"
#include "i18n/text_catalogue.h"

namespace tarnwick {

TerminalReporter::TerminalReporter(std::FILE* out, std::FILE* err, ProgressLine progress, char outputEnd)
    : m_out(out)
    , m_err(err)
    , m_progress(progress)
    , m_outputEnd(outputEnd)
{
}

void TerminalReporter::SetStatusText(const std::string& text)
{
    m_current = ProgramText(text);
    DrawProgress();
}

// DrawProgress shows nothing while m_total is 0, so for a batch with rows the line first appears
// after the clock has started.
void TerminalReporter::SetProgressRange(size_t rowCount)
{
    m_total = rowCount;
    m_audioFraction = 0.0;
    m_started = std::chrono::steady_clock::now();
}

// The fine progress that follows each step draws the line.
void TerminalReporter::SetProgressPos(size_t position)
{
    m_done = position;
}

void TerminalReporter::SetFineProgress(const BatchProgress& progress)
{
    m_audioFraction = progress.audioFraction;
    DrawProgress();
}

void TerminalReporter::OutputWritten(const std::string& outputPath)
{
    PrintLines(m_failures.TakeRest());
    if (m_out != nullptr)
        PrintLine(m_out, outputPath + m_outputEnd);
}

void TerminalReporter::LogLineAdded(const std::string& line)
{
    PrintLines(m_failures.TakeFailedRow(line));
}

void TerminalReporter::MessageBox(const std::string& text, const std::string&, MessageIcon)
{
    m_failures.Add(text, {});
}

void TerminalReporter::FileMessageBox(const std::string& text, const std::string&, MessageIcon, const FailedFile& file)
{
    m_failures.Add(text, file);
}

void TerminalReporter::FileNotice(const FileFault& notice, const FailedFile& file)
{
    // Without an output stream (-Q) nothing but trouble is told: an output
    // left as it was is none.
    if (m_out == nullptr && notice.text == kExistingOutputNotice)
        return;
    m_failures.AddNotice(notice, file);
}

void TerminalReporter::EndProgress()
{
    PrintLines(m_failures.TakeRest());
    // This runs while m_progress still names the drawing mode, because Erasure chooses its method
    // by it. It also follows the last PrintLines, which draws the progress again after each line.
    ClearProgress();
    m_progress = ProgressLine::None;
}

void TerminalReporter::PrintLine(std::FILE* stream, const std::string& line)
{
    ClearProgress();
    WriteNow(stream, line);
    DrawProgress();
}

void TerminalReporter::PrintLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        PrintLine(m_err, line);
}

void TerminalReporter::DrawProgress()
{
    if (m_progress == ProgressLine::None || m_total == 0)
        return;
    // A line wider than the terminal would wrap, and "\r" could no longer
    // take it back.
    const std::optional<std::chrono::seconds> timeLeft =
        EstimateTimeLeft(std::chrono::steady_clock::now() - m_started, m_audioFraction);
    const std::string line = FitToTerminalWidth(
        ProgressLineText({m_done, m_total, m_audioFraction, timeLeft, m_current}), TerminalColumns(m_err));
    // The same line again would only flicker.
    if (m_progressShown && line == m_shownLine)
        return;
    WriteNow(m_err, Erasure() + line);
    m_progressShown = true;
    m_shownLine = line;
    // Erasure needs the width of the line on screen, so this changes only after the old line is
    // gone. Blanking 30 columns where 40 were shown would leave 10 standing.
    m_shownColumns = TextColumns(line);
}

void TerminalReporter::ClearProgress()
{
    if (!m_progressShown)
        return;
    WriteNow(m_err, Erasure());
    // With this reset, the next DrawProgress draws even when the text has not changed.
    m_progressShown = false;
    m_shownLine.clear();
    m_shownColumns = 0;
}

std::string TerminalReporter::Erasure() const
{
    // The code clears from the cursor to the end of the line, so the shown width does not matter.
    if (m_progress == ProgressLine::Escaped)
        return "\r\033[K";
    return "\r" + std::string(static_cast<size_t>(m_shownColumns), ' ') + "\r";
}

} // namespace tarnwick
