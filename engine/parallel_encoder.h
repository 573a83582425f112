#pragma once

#include "engine/message_recorder.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

// Runs an encode for rows 0 .. rowCount - 1 on worker threads, at most
// `workers` at once, taking rows in order, and hands each row's outcome to
// the thread that waits for it. The messages of each encode are recorded,
// to be shown by the waiting thread. Rows that share an output path are
// encoded one after another in row order, so the last row's output stands,
// as when rows are encoded one at a time.
class ParallelEncoder {
public:
    // encodeRow(row, messages, stop) -> converted. It must be safe to call
    // from several threads at once, and should give up soon once stop is
    // requested.
    using EncodeRow = std::function<bool(size_t row, MessageBoxService& messages, std::stop_token stop)>;

    struct RowOutcome {
        bool converted = false;
        MessageRecorder messages;
    };

    // outputPaths holds one path per row.
    ParallelEncoder(const std::vector<std::string>& outputPaths, unsigned workers, EncodeRow encodeRow);
    // Rows not yet started are dropped; running ones are asked to stop and
    // waited for.
    ~ParallelEncoder();

    ParallelEncoder(const ParallelEncoder&) = delete;
    ParallelEncoder& operator=(const ParallelEncoder&) = delete;

    // Blocks until the row's encode has finished, or returns nullptr once
    // stop is requested first.
    const RowOutcome* Wait(size_t row, std::stop_token stop);

private:
    void Work(std::stop_token stop);

    EncodeRow m_encodeRow;
    std::vector<RowOutcome> m_outcomes;
    std::vector<bool> m_finished;
    // The nearest earlier row with the same output path, or the row itself.
    std::vector<size_t> m_predecessor;
    size_t m_nextRow = 0;
    std::mutex m_mutex;
    std::condition_variable_any m_rowFinished;
    std::vector<std::jthread> m_workers;
};
