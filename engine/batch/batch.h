#pragma once

#include "engine/base/message_box_service.h"
#include "engine/batch/batch_progress.h"
#include "engine/rows/file_rows.h"
#include "engine/scheduler/message_recorder.h"
#include "engine/scheduler/row_work.h"
#include "engine/vorbis/encode_progress.h"
#include "engine/vorbis/file_encode_session.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The choices a batch is run with, read when the command starts.
struct BatchOptions {
    // The dialog's flag, under the dialog's name: when set, every output goes
    // to outputFolder; otherwise beside its input.
    bool m_bEnablePath = false;
    std::string outputFolder;
    // Appended to every output's base name, exactly as typed.
    std::string appendedText;
    float quality = 0.4f;
    // Every output carries its input's tags and loop points.
    bool keepTags = false;
    // With m_bEnablePath, a row found by listing a dropped folder goes into
    // the same folders below outputFolder: <folder's name>/<its folders
    // below it>/, made as needed.
    bool keepTree = false;
    // A row whose output exists already (a file, or a link to one) is not
    // encoded: a notice says so, and it counts as converted.
    bool skipExisting = false;
    // How many rows may be encoded at once.
    unsigned jobs = 1;
    // How often, at most, the progress inside a row is shown.
    std::chrono::milliseconds progressInterval {200};
};

// What a batch shows while it runs: the dialog and the command line each
// implement it. Every call comes from the thread that runs the batch, in
// row order; a message box call returns once the user has dismissed it.
// A row's messages and notices come as FileMessageBox and FileNotice calls
// whose file names the row's input.
class BatchObserver : public MessageBoxService {
public:
    virtual void SetStatusText(const std::string& text) = 0;
    // The progress runs from 0 to rowCount.
    virtual void SetProgressRange(size_t rowCount) = 0;
    virtual void SetProgressPos(size_t position) = 0;
    // Progress finer than whole rows: after each progress step, and while
    // the batch waits for a row, at most once per progressInterval. An
    // observer that shows whole rows only leaves it as it is.
    virtual void SetFineProgress([[maybe_unused]] const BatchProgress& progress) {}
    // After a row's encode, before its progress step.
    virtual void OutputWritten(const std::string& outputPath) = 0;
    virtual void LogLineAdded(const std::string& line) = 0;
};

// Converts one file, showing its failures through messages, and returns
// whether the output was written. Called on worker threads, several at
// once, each call with messages and progress of its own. Once stop is
// requested it may give up: it then returns false, shows nothing and leaves
// no partial output.
// Converts one file whole, as EncodeFile does.
using EncodeFunction = std::function<bool(const std::string& inputPath, const std::string& outputPath, float quality,
                                          MessageBoxService& messages, std::stop_token stop, EncodeProgress& progress)>;

// How a row's output is made.
struct RowEncoding {
    float quality = 0.4f;
    OutputOptions output;
};
// Makes the work of converting one row (see RowWork), when the row starts;
// the work keeps progress up to date.
using RowWorkFactory =
    std::function<std::unique_ptr<RowWork>(const std::string& inputPath, const std::string& outputPath,
                                           const RowEncoding& encoding, EncodeProgress& progress)>;

// The program's work: each file encoded as EncodeFile would, cut into
// segments that workers otherwise idle share, out of `workers`.
RowWorkFactory SegmentedFileWork(unsigned workers);
// Each file converted whole by one call of encode: a stand-in for the
// encoder, which keeps no tags.
RowWorkFactory WholeFileWork(EncodeFunction encode);

enum class BatchOutcome {
    NoRows, // nothing happened at all
    InvalidFolder, // the folder message was shown; nothing converted
    Converted, // every row was tried; the result dialog opens
    Stopped, // a stop ended the batch early; no result dialog
};

// A row the log tells of: one that failed, or that converted with a notice,
// with the messages and notices it showed, each naming the row's input.
struct LoggedRow {
    std::string inputPath;
    bool converted = false;
    std::vector<RecordedMessage> messages;
};

struct BatchResult {
    BatchOutcome outcome = BatchOutcome::NoRows;
    // Output paths written, in row order (the same path comes twice only
    // for the same input listed twice).
    std::vector<std::string> m_outputs;
    // One line per failed row: its input path, "を変換できませんでした", CR LF.
    std::string m_log;
    // What each failed row and each row with a notice showed, in row order.
    std::vector<LoggedRow> loggedRows;
};

inline constexpr const char* kInvalidOutputFolderMessage = "出力先のフォルダが無効なものが指定されています";
// A row refused because an earlier row of another input wrote its output path.
inline constexpr const char* kOutputNameTakenMessage = "出力ファイル名がほかの入力と重なっています";
inline constexpr const char* kBatchDoneStatus = "完了";
inline constexpr const char* kBatchStoppedStatus = "中止しました";
// A failed row's log line: its input path, this phrase, the log's line end.
inline constexpr std::string_view kFailedRowPhrase = "を変換できませんでした";
inline constexpr std::string_view kLogLineEnd = "\r\n";

// Converts every row on up to options.jobs worker threads and reports each
// row to the observer in row order, exactly as one row after the other
// would. A stop ends the batch at the next row boundary (after a message
// box that is open has been dismissed): encodes in flight are abandoned,
// outputs already complete stay, the progress stays where it was and the
// status reads kBatchStoppedStatus. makeWork makes each row's work when the
// row starts: SegmentedFileWork(options.jobs) for the program's own.
BatchResult RunBatch(const std::vector<FileRow>& rows, const BatchOptions& options, BatchObserver& observer,
                     const RowWorkFactory& makeWork, std::stop_token stop = {});

} // namespace tarnwick
