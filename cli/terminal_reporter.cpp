#include "cli/terminal_reporter.h"

#include "cli/terminal_width.h"
#include "i18n/program_text.h"

namespace {

constexpr const char* kApplicationName = "Tarnwick";
constexpr std::string_view kLineEnd = "\r\n";

} // namespace

TerminalReporter::TerminalReporter(std::FILE* out, std::FILE* err, bool showProgress)
    : m_out(out)
    , m_err(err)
    , m_showProgress(showProgress)
{
}

void TerminalReporter::SetStatusText(const std::string& text)
{
    m_current = ProgramText(text);
    DrawProgress();
}

void TerminalReporter::SetProgressRange(size_t rowCount)
{
    m_total = rowCount;
}

void TerminalReporter::SetProgressPos(size_t position)
{
    m_done = position;
    DrawProgress();
}

void TerminalReporter::OutputWritten(const std::string& outputPath)
{
    PrintLine(m_out, outputPath);
}

void TerminalReporter::LogLineAdded(const std::string& line)
{
    const std::string_view text(line);
    PrintLine(m_err, ProgramText(text.ends_with(kLineEnd) ? text.substr(0, text.size() - kLineEnd.size()) : text));
}

void TerminalReporter::MessageBox(const std::string& text, const std::string& caption, MessageIcon)
{
    PrintLine(m_err, (caption.empty() ? kApplicationName : ProgramText(caption)) + ": " + ProgramText(text));
}

void TerminalReporter::EndProgress()
{
    ClearProgress();
    m_showProgress = false;
}

void TerminalReporter::PrintLine(std::FILE* stream, const std::string& line)
{
    ClearProgress();
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    DrawProgress();
}

void TerminalReporter::DrawProgress()
{
    if (!m_showProgress || m_total == 0)
        return;
    const std::string line = "[" + std::to_string(m_done) + "/" + std::to_string(m_total) + "] " + m_current;
    // A line wider than the terminal would wrap, and "\r" could no longer
    // take it back.
    std::fputs(("\r\033[K" + FitToTerminalWidth(line, TerminalColumns(m_err))).c_str(), m_err);
    std::fflush(m_err);
    m_progressShown = true;
}

void TerminalReporter::ClearProgress()
{
    if (!m_progressShown)
        return;
    std::fputs("\r\033[K", m_err);
    std::fflush(m_err);
    m_progressShown = false;
}
