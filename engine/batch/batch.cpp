#include "engine/batch/batch.h"

#include "engine/batch/existing_output_skip.h"
#include "engine/rows/folder_path.h"
#include "engine/rows/output_naming.h"
#include "engine/scheduler/row_scheduler.h"
#include "engine/segments/segmented_file_encode.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace tarnwick {

namespace {

// A row converted whole by one call.
class WholeRowWork final : public RowWork {
public:
    WholeRowWork(const EncodeFunction& encode, const std::string& inputPath, const std::string& outputPath,
                 float quality, EncodeProgress& progress)
        : m_encode(encode)
        , m_inputPath(inputPath)
        , m_outputPath(outputPath)
        , m_quality(quality)
        , m_progress(progress)
    {
    }

    bool OwnUnitReady() override { return true; }

    std::optional<bool> RunOwnUnit(MessageBoxService& messages, std::stop_token stop) override
    {
        return m_encode(m_inputPath, m_outputPath, m_quality, messages, stop, m_progress);
    }

private:
    const EncodeFunction& m_encode;
    std::string m_inputPath;
    std::string m_outputPath;
    float m_quality;
    EncodeProgress& m_progress;
};

// A row whose output path an earlier row of another input has written: it
// is refused before it writes, so that output is not silently replaced.
class OutputNameTakenWork final : public RowWork {
public:
    explicit OutputNameTakenWork(const std::string& inputPath)
        : m_inputPath(inputPath)
    {
    }

    bool OwnUnitReady() override { return true; }

    std::optional<bool> RunOwnUnit(MessageBoxService& messages, std::stop_token) override
    {
        messages.FileMessageBox(kOutputNameTakenMessage, kWarningCaption, MessageIcon::Warning, {m_inputPath});
        return false;
    }

private:
    std::string m_inputPath;
};

struct PlannedRow {
    std::string inputPath;
    std::string outputPath;
    std::string statusLine;
    // The output goes into folders of the tree, made as needed.
    bool inTree = false;
};

std::vector<PlannedRow> PlanRows(const std::vector<FileRow>& rows, const std::string& outputFolder,
                                 const std::string& appendText, bool keepTree)
{
    std::vector<PlannedRow> planned;
    planned.reserve(rows.size());
    for (const FileRow& row : rows) {
        const std::string outputName = OutputFileName(row.Name(), appendText);
        const std::string tree = keepTree && !outputFolder.empty() ? MirroredFolder(row) : std::string();
        const std::string folder = outputFolder.empty() ? row.Folder() : outputFolder + tree;
        planned.push_back(
            {row.InputPath(), folder + outputName, ConversionStatusLine(row.Name(), outputName), !tree.empty()});
    }
    return planned;
}

// The work of a row when it starts; lastWriter is the latest earlier row of
// the same output path that was converted.
std::unique_ptr<RowWork> MakeRowWork(const PlannedRow& row, const PlannedRow* lastWriter, const BatchOptions& options,
                                     const RowWorkFactory& makeWork, EncodeProgress& progress)
{
    if (lastWriter != nullptr && lastWriter->inputPath != row.inputPath)
        return std::make_unique<OutputNameTakenWork>(row.inputPath);
    const RowEncoding encoding {options.quality, {options.keepTags, row.inTree}};
    std::unique_ptr<RowWork> work = makeWork(row.inputPath, row.outputPath, encoding, progress);
    if (!options.skipExisting)
        return work;
    return std::make_unique<ExistingOutputSkip>(std::move(work), row.inputPath, row.outputPath);
}

// The rows the workers are to run: with skipExisting, a row whose output
// path no other row of the batch has and whose output exists already is
// left out (a batch run again over thousands of converted files then costs
// little more than its listing); a row that shares its path is looked at
// by its work, just before it encodes, after the earlier rows of that path.
std::vector<size_t> RowsToRun(const std::vector<PlannedRow>& planned, bool skipExisting)
{
    std::unordered_map<std::string_view, size_t> rowsOfPath;
    if (skipExisting) {
        for (const PlannedRow& row : planned)
            ++rowsOfPath[row.outputPath];
    }
    std::vector<size_t> rows;
    rows.reserve(planned.size());
    for (size_t row = 0; row < planned.size(); ++row) {
        if (!skipExisting || rowsOfPath[planned[row].outputPath] > 1 || !OutputExists(planned[row].outputPath))
            rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> OutputPaths(const std::vector<PlannedRow>& planned, const std::vector<size_t>& rows)
{
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const size_t row : rows)
        paths.push_back(planned[row].outputPath);
    return paths;
}

// The notice of a row left out because its output exists, as its work
// would have shown it.
std::vector<RecordedMessage> ExistingOutputMessages(const PlannedRow& row)
{
    MessageRecorder recorder;
    recorder.FileNotice({kExistingOutputNotice, {row.outputPath}}, {row.inputPath});
    return recorder.MessagesOfRow(row.inputPath);
}

void RecordRow(const PlannedRow& row, bool converted, std::vector<RecordedMessage> messages, BatchResult& result,
               BatchObserver& observer)
{
    const bool notices =
        std::ranges::any_of(messages, [](const RecordedMessage& message) { return message.notice.has_value(); });
    if (!converted || notices)
        result.loggedRows.push_back({row.inputPath, converted, std::move(messages)});
    if (converted) {
        result.m_outputs.push_back(row.outputPath);
        observer.OutputWritten(row.outputPath);
    } else {
        const std::string line = std::string(row.inputPath).append(kFailedRowPhrase).append(kLogLineEnd);
        result.m_log += line;
        observer.LogLineAdded(line);
    }
}

} // namespace

RowWorkFactory SegmentedFileWork(unsigned workers)
{
    return [workers](const std::string& inputPath, const std::string& outputPath, const RowEncoding& encoding,
                     EncodeProgress& progress) {
        return std::make_unique<SegmentedFileEncode>(
            inputPath, outputPath, encoding.quality,
            [workers](const WaveLayout& layout, int64_t frames, long bitrate) {
                return DefaultSegmentParameters(layout, frames, bitrate, workers);
            },
            &progress, encoding.output);
    };
}

RowWorkFactory WholeFileWork(EncodeFunction encode)
{
    return [encode = std::move(encode)](const std::string& inputPath, const std::string& outputPath,
                                        const RowEncoding& encoding, EncodeProgress& progress) {
        return std::make_unique<WholeRowWork>(encode, inputPath, outputPath, encoding.quality, progress);
    };
}

BatchResult RunBatch(const std::vector<FileRow>& rows, const BatchOptions& options, BatchObserver& observer,
                     const RowWorkFactory& makeWork, std::stop_token stop)
{
    BatchResult result;
    if (rows.empty())
        return result;
    observer.SetProgressRange(rows.size());
    observer.SetProgressPos(0);
    observer.SetStatusText("");

    // The folder is only tested, never made the current directory, so a
    // relative text names the same folder for the test and for the outputs.
    std::string folderPrefix;
    if (options.m_bEnablePath) {
        if (const int reason = FolderError(options.outputFolder)) {
            observer.FileMessageBox(kInvalidOutputFolderMessage, "", MessageIcon::None, {options.outputFolder, reason});
            result.outcome = BatchOutcome::InvalidFolder;
            return result;
        }
        folderPrefix = WithTrailingSeparator(options.outputFolder);
    }
    const std::vector<PlannedRow> planned = PlanRows(rows, folderPrefix, options.appendedText, options.keepTree);

    // Rows are encoded ahead on workers but reported here in row order, so
    // any number of jobs shows exactly what one row after the other shows.
    BatchProgressMeter progress(rows);
    const std::vector<size_t> toRun = RowsToRun(planned, options.skipExisting);
    RowScheduler scheduler(
        OutputPaths(planned, toRun), options.jobs, [&](size_t run, std::optional<size_t> lastWriter) {
            return MakeRowWork(planned[toRun[run]], lastWriter ? &planned[toRun[*lastWriter]] : nullptr, options,
                               makeWork, progress.Row(toRun[run]));
        });
    size_t nextRun = 0;
    for (size_t i = 0; i < planned.size(); ++i) {
        observer.SetStatusText(planned[i].statusLine);
        bool converted = true;
        std::vector<RecordedMessage> messages;
        if (nextRun < toRun.size() && toRun[nextRun] == i) {
            const RowScheduler::RowOutcome* outcome = nullptr;
            // The workers only count; how far they are is read here, while waiting.
            while ((outcome = scheduler.Wait(nextRun, stop, options.progressInterval)) == nullptr
                   && !stop.stop_requested())
                observer.SetFineProgress(progress.Sample());
            ++nextRun;
            if (outcome != nullptr) {
                converted = outcome->converted;
                messages = outcome->messages.MessagesOfRow(planned[i].inputPath);
            }
        } else {
            messages = ExistingOutputMessages(planned[i]);
        }
        if (!stop.stop_requested()) {
            for (const RecordedMessage& message : messages)
                MessageRecorder::Replay(message, observer);
        }
        // A stop asked while a message box was open counts once it is closed.
        if (stop.stop_requested()) {
            observer.SetStatusText(kBatchStoppedStatus);
            result.outcome = BatchOutcome::Stopped;
            return result;
        }
        RecordRow(planned[i], converted, std::move(messages), result, observer);
        observer.SetProgressPos(i + 1);
        observer.SetFineProgress(progress.RowReported());
    }
    observer.SetStatusText(kBatchDoneStatus);
    result.outcome = BatchOutcome::Converted;
    return result;
}

} // namespace tarnwick
