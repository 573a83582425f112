/*
 * Worker threads claim rows in ascending order under one mutex, encode them outside it, then store
 * the outcome and wake whoever waits. Wait serves both the caller and the workers, which use it to
 * hold back a row until the previous row with the same path is done.
 */
#include "engine/parallel_encoder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

ParallelEncoder::ParallelEncoder(const std::vector<std::string>& outputPaths, unsigned workers,
                                 EncodeRow encodeRow)
    : m_encodeRow(std::move(encodeRow))
    , m_outcomes(outputPaths.size())
    , m_finished(outputPaths.size(), false)
    , m_predecessor(outputPaths.size())
{
    const size_t rowCount = outputPaths.size();
    std::unordered_map<std::string_view, size_t> lastRowOfPath;
    for (size_t row = 0; row < rowCount; ++row) {
        // A path seen for the first time maps to the row itself, which marks it as having no
        // predecessor. Paths a, b, a, a give 0, 1, 0, 2.
        size_t& lastRow = lastRowOfPath.try_emplace(outputPaths[row], row).first->second;
        m_predecessor[row] = lastRow;
        lastRow = row;
    }
    const size_t threadCount = std::min<size_t>(std::max(workers, 1u), rowCount);
    m_workers.reserve(threadCount);
    for (size_t i = 0; i < threadCount; ++i)
        m_workers.emplace_back([this](std::stop_token stop) { Work(stop); });
}

ParallelEncoder::~ParallelEncoder()
{
    // Every encode in flight gives up at once, rather than one after the
    // other as each thread is joined.
    for (std::jthread& worker : m_workers)
        worker.request_stop();
    m_workers.clear();
}

const ParallelEncoder::RowOutcome* ParallelEncoder::Wait(size_t row, std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    // A row already finished is returned even if stop has been requested, since the condition is
    // checked once more before giving up.
    if (!m_rowFinished.wait(lock, stop, [&] { return m_finished[row]; }))
        return nullptr;
    // The pointer outlives the lock because m_outcomes is never resized and a finished row is not
    // written again.
    return &m_outcomes[row];
}

void ParallelEncoder::Work(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        size_t row = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (m_nextRow == m_outcomes.size())
                return;
            row = m_nextRow++;
        }
        // The predecessor was taken earlier, so it is running or done.
        const size_t predecessor = m_predecessor[row];
        if (predecessor != row && Wait(predecessor, stop) == nullptr)
            return;
        RowOutcome outcome;
        outcome.converted = m_encodeRow(row, outcome.messages, stop);
        {
            const std::lock_guard lock(m_mutex);
            m_outcomes[row] = std::move(outcome);
            m_finished[row] = true;
        }
        m_rowFinished.notify_all();
    }
}
