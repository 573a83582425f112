#include "cli/command_line.h"
#include "cli/interrupt_cleanup.h"
#include "cli/message_language.h"
#include "cli/output_folder_making.h"
#include "cli/path_operands.h"
#include "cli/program_output.h"
#include "cli/terminal_reporter.h"
#include "cli/terminal_width.h"
#include "engine/batch/batch.h"
#include "engine/rows/file_rows.h"
#include "i18n/failure_text.h"
#include "i18n/text_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarnwick {

namespace {

enum ExitStatus {
    kAllConverted = 0,
    kSomeFailed = 1,
    kUsageOrFolderError = 2,
    kNoRows = 3,
};

constexpr std::string_view kVersionText = "tarnwick-cli (Tarnwick) " TARNWICK_VERSION "\n";

// Each row ends with lineEnd, as the outputs of a conversion do. Written in
// blocks: a write of its own for each of many rows would cost more than
// finding them.
void PrintRows(const std::vector<FileRow>& rows, char lineEnd)
{
    constexpr size_t kBlock = 64 * 1024;
    std::string block;
    for (const FileRow& row : rows) {
        for (const std::string& text : row.texts)
            block.append(text).push_back('\t');
        block.back() = lineEnd;
        if (block.size() >= kBlock) {
            WriteNow(stdout, block);
            block.clear();
        }
    }
    WriteNow(stdout, block);
}

// A terminal named "dumb", or not named at all, may not know escape codes.
ProgressLine ProgressLineOnStandardError(bool quiet)
{
    if (quiet || !IsTerminal(stderr))
        return ProgressLine::None;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb")
        return ProgressLine::Plain;
    return ProgressLine::Escaped;
}

// signalThreadFailure: the system's reason why the thread that removes the
// temporary files on a signal could not start, or 0.
int Convert(const std::vector<FileRow>& rows, const Command& command, int signalThreadFailure)
{
    // Without the thread that removes them on a signal, no output is begun.
    if (const int reason = signalThreadFailure) {
        WriteNow(stderr, DiagnosticLine(FailureText("スレッドを開始できません", reason)));
        return kSomeFailed;
    }
    TerminalReporter reporter(command.quiet ? nullptr : stdout, stderr, ProgressLineOnStandardError(command.quiet),
                              command.pathSeparator);
    const BatchResult result = RunBatch(rows, command.batch, reporter, SegmentedFileWork(command.batch.jobs));
    reporter.EndProgress();
    if (result.outcome == BatchOutcome::InvalidFolder)
        return kUsageOrFolderError;
    return result.m_log.empty() ? kAllConverted : kSomeFailed;
}

int Run(const Command& command)
{
    switch (command.kind) {
    case CommandKind::UsageError:
        WriteNow(stderr,
                 DiagnosticLine(command.error) + ProgramText("詳しくは 'tarnwick-cli --help' を実行してください。")
                     + '\n');
        return kUsageOrFolderError;
    case CommandKind::Help:
        WriteNow(stdout, UsageText());
        return kAllConverted;
    case CommandKind::Version:
        WriteNow(stdout, kVersionText);
        return kAllConverted;
    case CommandKind::Convert:
    case CommandKind::List:
        break;
    }

    // Before the listing starts its threads: a thread that does not block
    // the signals could take one and end the program without removing the
    // temporary files.
    const int signalThreadFailure = RemoveTemporaryOutputsOnInterrupt();
    // Paths are taken as if dropped on the list, in the order given.
    FileRowModel model;
    const bool allPathsRead = AddCommandPaths(command.paths, command.pathSeparator, command.searchSub, model);
    if (model.RowCount() == 0) {
        // A PATH that could not be read has been reported already.
        if (!allPathsRead)
            return kSomeFailed;
        WriteNow(stderr, DiagnosticLine(ProgramText("WAVファイルが見つかりません")));
        return kNoRows;
    }
    // A shard that holds none of the files found has nothing to do. The
    // whole list, the one shard of one, is not copied.
    const std::vector<FileRow> shardRows =
        command.shard.count > 1 ? RowsOfShard(model.Rows(), command.shard) : std::vector<FileRow>();
    const std::vector<FileRow>& rows = command.shard.count > 1 ? shardRows : model.Rows();
    int status = kAllConverted;
    if (command.kind == CommandKind::List)
        PrintRows(rows, command.pathSeparator);
    else if (!rows.empty()) {
        if (command.batch.m_bEnablePath && !MakeMissingOutputFolder(command.batch.outputFolder, command.quiet))
            return kUsageOrFolderError;
        status = Convert(rows, command, signalThreadFailure);
    }
    return allPathsRead ? status : std::max<int>(status, kSomeFailed);
}

} // namespace

int RunCommandLine(int argc, char** argv)
{
    SetTextLanguage(CommandLineLanguage());
    const int status = Run(ParseCommandLine(argc, argv));
    return StandardOutputWritten() ? status : std::max<int>(status, kSomeFailed);
}

} // namespace tarnwick
