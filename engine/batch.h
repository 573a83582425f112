#pragma once

#include "engine/file_rows.h"
#include "engine/message_box.h"

#include <string>
#include <vector>

// The choices a batch is run with, read when the command starts.
struct BatchOptions {
    // When set, every output goes to m_strPath; otherwise beside its input.
    bool m_bEnablePath = false;
    std::string m_strPath;
    // Appended to every output's base name, exactly as typed.
    std::string m_strAddString;
    float quality = 0.4f;
    // How many rows may be encoded at once.
    unsigned jobs = 1;
};

// What a batch shows while it runs: the dialog and the command line each
// implement it. Every call is made on the thread that runs the batch,
// except EncodeFile, see there.
class BatchReporter : public MessageBoxService {
public:
    virtual void SetStatusText(const std::string& text) = 0;
    // The progress runs from 0 to rowCount.
    virtual void SetProgressRange(size_t rowCount) = 0;
    virtual void SetProgressPos(size_t position) = 0;
    // After a row's encode, before its progress step.
    virtual void OutputWritten(const std::string& outputPath) = 0;
    virtual void LogLineAdded(const std::string& line) = 0;

    // Converts one file, showing its failures through messages. Runs the
    // real encoder unless replaced. With more than one job it is called on
    // worker threads, up to that many at once, each with its own messages.
    virtual bool EncodeFile(const std::string& inputPath, const std::string& outputPath, float quality,
                            MessageBoxService& messages);
};

enum class BatchOutcome {
    NoRows,        // nothing happened at all
    InvalidFolder, // the folder message was shown; nothing converted
    Converted,     // every row was tried; the result dialog opens
};

struct BatchResult {
    BatchOutcome outcome = BatchOutcome::NoRows;
    // Output paths written, in row order (the same path may come twice).
    std::vector<std::string> m_outputs;
    // One line per failed row: its input path, "を変換できませんでした", CR LF.
    std::string m_log;
};

inline constexpr const char* kInvalidOutputFolderMessage = "出力先のフォルダが無効なものが指定されています";
inline constexpr const char* kBatchDoneStatus = "完了";
inline constexpr const char* kFailedRowSuffix = "を変換できませんでした\r\n";

// Converts every row, in the order given.
BatchResult RunBatch(const std::vector<FileRow>& rows, const BatchOptions& options, BatchReporter& reporter);
