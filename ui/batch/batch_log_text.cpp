/*
 * Builds the log by joining each row's path or failure line with the texts of its messages.
 */
#include "ui/batch/batch_log_text.h"

#include "i18n/failure_text.h"
#include "i18n/text_catalogue.h"

namespace tarnwick {

std::string BatchLogText(const std::vector<LoggedRow>& rows)
{
    std::string log;
    for (const LoggedRow& row : rows) {
        std::string line = row.converted
            ? row.inputPath
            : ProgramPathLine(row.inputPath + std::string(kFailedRowPhrase), kFailedRowPhrase);
        for (const RecordedMessage& message : row.messages) {
            // A notice takes the place of the file's own fault, but systemError is still read from
            // file, so it must be set either way.
            const FileFault& fault = message.notice ? *message.notice : message.file->fault;
            line += ": " + FailureText(message.text, message.file->systemError, fault.text, fault.arguments);
        }
        log += line + std::string(kLogLineEnd);
    }
    return log;
}

} // namespace tarnwick
