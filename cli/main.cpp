#include "cli/command_line.h"
#include "cli/interrupt_cleanup.h"
#include "cli/terminal_reporter.h"
#include "engine/batch.h"
#include "engine/file_rows.h"
#include "i18n/program_text.h"

#include <QLocale>

#include <cstdio>
#include <unistd.h>

namespace {

enum ExitStatus {
    kAllConverted = 0,
    kSomeFailed = 1,
    kUsageOrFolderError = 2,
    kNoRows = 3,
};

void PrintRows(const FileRowModel& model)
{
    for (const FileRow& row : model.Rows()) {
        std::string line;
        for (const std::string& text : row.texts)
            line += (line.empty() ? "" : "\t") + text;
        std::puts(line.c_str());
    }
}

int Convert(const FileRowModel& model, const BatchOptions& options)
{
    RemoveTemporaryOutputsOnInterrupt();
    TerminalReporter reporter(stdout, stderr, ::isatty(STDERR_FILENO) == 1);
    const BatchResult result = RunBatch(model.Rows(), options, reporter);
    reporter.EndProgress();
    if (result.outcome == BatchOutcome::InvalidFolder)
        return kUsageOrFolderError;
    return result.m_log.empty() ? kAllConverted : kSomeFailed;
}

} // namespace

int main(int argc, char** argv)
{
    SetProgramLanguage(QLocale::system());
    const Command command = ParseCommandLine(argc, argv);
    switch (command.kind) {
    case CommandKind::UsageError:
        std::fprintf(stderr, "tarnwick-cli: %s\nTry 'tarnwick-cli --help' for more information.\n",
                     command.error.c_str());
        return kUsageOrFolderError;
    case CommandKind::Help:
        std::fputs(UsageText().c_str(), stdout);
        return kAllConverted;
    case CommandKind::Version:
        std::printf("Tarnwick Ver.%d.%02d\n", TARNWICK_VERSION_MAJOR, TARNWICK_VERSION_MINOR);
        return kAllConverted;
    case CommandKind::Convert:
    case CommandKind::List:
        break;
    }

    // Paths are taken as if dropped on the list, in the order given.
    FileRowModel model;
    model.SetSearchSub(command.searchSub);
    for (const std::string& path : command.paths)
        model.AddDroppedPath(path);
    if (model.RowCount() == 0) {
        std::fputs("tarnwick-cli: no WAV file found\n", stderr);
        return kNoRows;
    }
    if (command.kind == CommandKind::List) {
        PrintRows(model);
        return kAllConverted;
    }
    return Convert(model, command.batch);
}
