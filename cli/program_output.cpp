/*
 * Writes text to the standard streams and remembers the first failure on standard output, which
 * StandardOutputWritten turns into one error line and a false result. That call closes the stream,
 * so it has to follow the last write there.
 */
#include "cli/program_output.h"

#include "cli/interrupt_cleanup.h"
#include "i18n/failure_text.h"
#include "i18n/text_catalogue.h"

#include <cerrno>

namespace tarnwick {

namespace {

constexpr std::string_view kWarningText = "警告: %1";

// errno of the first write to standard output that failed, 0 while none has.
int g_standardOutputError = 0;

} // namespace

std::string DiagnosticLine(std::string_view text)
{
    std::string line = "tarnwick-cli: ";
    line += text;
    line += '\n';
    return line;
}

std::string WarningText(std::string_view text)
{
    return ProgramText(kWarningText, {text});
}

void WriteNow(std::FILE* stream, std::string_view text)
{
    // Buffered text can pass fwrite and fail only when flushed, so both are checked.
    if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0)
        return;
    const int error = errno;
    // This returns when SIGPIPE is ignored; EPIPE is then kept below like any other error.
    if (error == EPIPE)
        EndOnBrokenPipe();
    if (stream == stdout && g_standardOutputError == 0)
        g_standardOutputError = error;
}

bool StandardOutputWritten()
{
    // Closing can fail too; an earlier error is kept as the reason, being nearer the cause.
    if (std::fclose(stdout) != 0 && g_standardOutputError == 0)
        g_standardOutputError = errno;
    if (g_standardOutputError == 0)
        return true;
    WriteNow(stderr, DiagnosticLine(FailureText("書き込みエラー", g_standardOutputError)));
    return false;
}

} // namespace tarnwick
