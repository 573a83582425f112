/*
 * Runs a batch of conversions and reports it row by row. RunBatch checks the output folder, has
 * PlanRows settle each row's paths and status line, then encodes the rows and passes each outcome
 * to RecordRow, which updates the result and tells the reporter. With several jobs a
 * ParallelEncoder does the encoding, and a row's messages are replayed when its turn comes.
 */
#include "engine/batch.h"

#include "engine/encoder.h"
#include "engine/folder_path.h"
#include "engine/output_naming.h"
#include "engine/parallel_encoder.h"

#include <optional>

namespace {

// Worked out for all rows before the first is encoded, so workers can look rows up by index while
// the loop reports them.
struct PlannedRow {
    std::string inputPath;
    std::string outputPath;
    std::string statusLine;
};

std::vector<PlannedRow> PlanRows(const std::vector<FileRow>& rows, const std::string& outputFolder,
                                 const std::string& appendText)
{
    std::vector<PlannedRow> planned;
    planned.reserve(rows.size());
    for (const FileRow& row : rows) {
        const std::string outputName = OutputFileName(row.Name(), appendText);
        // An empty outputFolder puts each output in its input's folder. The name is appended
        // directly, so either folder has to end with its separator.
        const std::string& folder = outputFolder.empty() ? row.Folder() : outputFolder;
        planned.push_back({row.InputPath(), folder + outputName, ConversionStatusLine(row.Name(), outputName)});
    }
    return planned;
}

// A converted row goes into m_outputs and a failed one into m_log, so each row leaves its mark in
// exactly one of them.
void RecordRow(const PlannedRow& row, bool converted, BatchResult& result, BatchReporter& reporter)
{
    if (converted) {
        result.m_outputs.push_back(row.outputPath);
        reporter.OutputWritten(row.outputPath);
    } else {
        const std::string line = row.inputPath + kFailedRowSuffix;
        result.m_log += line;
        reporter.LogLineAdded(line);
    }
}

} // namespace

bool BatchReporter::EncodeFile(const std::string& inputPath, const std::string& outputPath, float quality,
                               MessageBoxService& messages)
{
    // The leading :: selects the free function; without it the call would find this method and
    // recurse without end.
    return ::EncodeFile(inputPath, outputPath, quality, messages);
}

BatchResult RunBatch(const std::vector<FileRow>& rows, const BatchOptions& options, BatchReporter& reporter)
{
    BatchResult result;
    if (rows.empty())
        return result;
    reporter.SetProgressRange(rows.size());
    reporter.SetProgressPos(0);
    reporter.SetStatusText("");

    // The folder is only tested, never made the current directory, so a
    // relative text names the same folder for the test and for the outputs.
    std::string outputFolder;
    if (options.m_bEnablePath) {
        // An enabled but empty path counts as invalid here, as an empty outputFolder would
        // otherwise mean the input's folder.
        if (options.m_strPath.empty() || !IsExistingFolder(options.m_strPath)) {
            reporter.MessageBox(kInvalidOutputFolderMessage, "", MessageIcon::None);
            result.outcome = BatchOutcome::InvalidFolder;
            return result;
        }
        outputFolder = WithTrailingSlash(options.m_strPath);
    }
    // Says that the batch ran, not that its rows succeeded; failed rows show in m_log.
    result.outcome = BatchOutcome::Converted;
    const std::vector<PlannedRow> planned = PlanRows(rows, outputFolder, options.m_strAddString);

    // With more than one job, rows are encoded ahead on workers but
    // reported here in row order, exactly as one job reports them.
    std::optional<ParallelEncoder> parallel;
    if (options.jobs > 1) {
        std::vector<std::string> outputPaths;
        outputPaths.reserve(planned.size());
        for (const PlannedRow& row : planned)
            outputPaths.push_back(row.outputPath);
        // The lambda refers to planned, which is declared before parallel and so is destroyed
        // after it. Workers call reporter.EncodeFile, possibly several at once, and pass it the
        // messages object they are given instead of the reporter.
        parallel.emplace(outputPaths, options.jobs, [&](size_t row, MessageBoxService& messages) {
            return reporter.EncodeFile(planned[row].inputPath, planned[row].outputPath, options.quality, messages);
        });
    }
    for (size_t i = 0; i < planned.size(); ++i) {
        reporter.SetStatusText(planned[i].statusLine);
        bool converted = false;
        if (parallel) {
            const ParallelEncoder::RowOutcome& outcome = parallel->Wait(i);
            // Replayed before RecordRow so that the reporter hears a row's messages ahead of its
            // output or log line, as it does with one job, where it receives them during the
            // encoding.
            outcome.messages.ReplayTo(reporter);
            converted = outcome.converted;
        } else {
            converted = reporter.EncodeFile(planned[i].inputPath, planned[i].outputPath, options.quality, reporter);
        }
        RecordRow(planned[i], converted, result, reporter);
        // Counts finished rows, failed ones too, so the last call gives the full range.
        reporter.SetProgressPos(i + 1);
    }
    reporter.SetStatusText(kBatchDoneStatus);
    return result;
}
