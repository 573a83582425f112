/*
 * Creates the output folder when the check on it gives ENOENT, and tells the outcome on standard
 * error. The result says whether the caller may go on, not whether a folder was made.
 */
#include "cli/output_folder_making.h"

#include "cli/program_output.h"
#include "engine/batch/batch.h"
#include "engine/files/native_path.h"
#include "engine/rows/folder_path.h"
#include "i18n/failure_text.h"
#include "i18n/text_catalogue.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tarnwick {

namespace {

constexpr std::string_view kFolderMade = "出力先のフォルダがなかったので作成しました";

} // namespace

bool MakeMissingOutputFolder(const std::string& folder, bool quiet)
{
    // An empty name and every result but ENOENT pass here, with nothing created or printed.
    if (folder.empty() || FolderError(folder) != ENOENT)
        return true;
    std::error_code error;
    // With an error_code, a failure of the file system comes back as a value to report, not as an
    // exception.
    std::filesystem::create_directories(NativePath(folder), error);
    if (error) {
        WriteNow(stderr, DiagnosticLine(folder + ": " + FailureText(kInvalidOutputFolderMessage, error.value())));
        return false;
    }
    if (!quiet)
        WriteNow(stderr, DiagnosticLine(folder + ": " + WarningText(ProgramText(kFolderMade))));
    return true;
}

} // namespace tarnwick
