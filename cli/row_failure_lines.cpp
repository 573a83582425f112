/*
 * Messages gather in m_pending because the path that heads their lines may be known only once the
 * row's log line arrives. TakeFailedRow and TakeRest both empty the list through Take and differ
 * in where that path comes from. Clearing the list there keeps a message from being told again
 * with a later row.
 */
#include "cli/row_failure_lines.h"

#include "cli/program_output.h"
#include "engine/batch/batch.h"
#include "i18n/failure_text.h"
#include "i18n/text_catalogue.h"

namespace tarnwick {

void RowFailureLines::Add(const std::string& text, const FailedFile& file)
{
    m_pending.push_back({text, file});
}

void RowFailureLines::AddNotice(const FileFault& notice, const FailedFile& file)
{
    FailedFile noticed = file;
    noticed.fault = notice;
    m_pending.push_back({"", std::move(noticed), true});
}

std::vector<std::string> RowFailureLines::TakeFailedRow(const std::string& logLine)
{
    std::string_view line(logLine);
    if (line.ends_with(kLogLineEnd))
        line.remove_suffix(kLogLineEnd.size());
    if (m_pending.empty())
        return {DiagnosticLine(ProgramPathLine(line, kFailedRowPhrase))};
    // The phrase can be found only once the line end is gone, since it stands before it; what is
    // left is the bare input path.
    if (line.ends_with(kFailedRowPhrase))
        line.remove_suffix(kFailedRowPhrase.size());
    const std::string inputPath(line);
    return Take(&inputPath);
}

std::vector<std::string> RowFailureLines::TakeRest()
{
    return Take(nullptr);
}

std::vector<std::string> RowFailureLines::Take(const std::string* inputPath)
{
    std::vector<std::string> lines;
    for (const Message& message : m_pending) {
        const FailedFile& file = message.file;
        // Without a failed row's path the message's input path goes first, so trouble with an
        // output is still listed under its input.
        const std::string& path = inputPath != nullptr ? *inputPath
            : file.inputPath.empty()                   ? file.path
                                                       : file.inputPath;
        std::string text = FailureText(message.text, file.systemError, file.fault.text, file.fault.arguments);
        if (message.notice)
            text = WarningText(text);
        lines.push_back(DiagnosticLine(path.empty() ? text : path + ": " + text));
    }
    m_pending.clear();
    return lines;
}

} // namespace tarnwick
