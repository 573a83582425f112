#pragma once

#include "engine/scheduler/message_recorder.h"
#include "engine/scheduler/row_work.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick {

// Runs the work of rows 0 .. rowCount - 1 on up to `workers` threads and
// hands each row's outcome to the thread that waits for it. Threads are
// started for the units waiting that no idle or starting worker will take,
// all at once, so a batch has no more threads than it once had units to
// run at the same time (they stay, idle, when the work thins out).
//
// A free worker runs the next own unit of the lowest row that has one ready,
// starting rows in row order; only when there is none does it run a helping
// unit, of the lowest row that hands one out, so that a long row is spread
// over workers that would otherwise be idle. The helping unit of a row many
// times as long as every other one running, when it goes first (a large
// share), is run before the units of any later row, started or not, so that
// the long row does not finish last, alone. No unit waits for another, so
// the workers never all wait while work is left. The segments kept in memory
// for helping units stay within `workers` for the whole batch.
//
// The messages of each row are recorded, to be shown by the waiting thread.
// A unit that throws (out of memory), or the making of a row's work, fails
// its row with a message instead of ending the program; the row's partial
// output is removed with its work.
// Rows that share an output path run one after another in row order, so
// each row's work is made knowing which earlier row last wrote that path.
class RowScheduler {
public:
    // Makes the work of one row when the row starts. lastWriter is the
    // latest earlier row with the same output path that was converted.
    using MakeWork = std::function<std::unique_ptr<RowWork>(size_t row, std::optional<size_t> lastWriter)>;

    struct RowOutcome {
        bool converted = false;
        MessageRecorder messages;
    };

    // outputPaths holds one path per row.
    RowScheduler(const std::vector<std::string>& outputPaths, unsigned workers, MakeWork makeWork);
    // Rows not yet started are dropped; units running are asked to stop and
    // waited for.
    ~RowScheduler();

    RowScheduler(const RowScheduler&) = delete;
    RowScheduler& operator=(const RowScheduler&) = delete;

    // Blocks until the row is done, for timeout at most: nullptr when the
    // time runs out or stop is requested first. Where no worker could be
    // started, runs the work on the calling thread meanwhile.
    const RowOutcome* Wait(size_t row, std::stop_token stop, std::chrono::milliseconds timeout);

private:
    struct Row {
        // From the row's start until it is done and no unit of it runs.
        std::unique_ptr<RowWork> work;
        // The nearest earlier and later rows with the same output path.
        std::optional<size_t> predecessor;
        std::optional<size_t> successor;
        // Set when the row starts, once its predecessor is done.
        std::optional<size_t> lastWriter;
        bool ownUnitRunning = false;
        size_t helpingUnitsRunning = 0;
        // The message of the first helping unit that threw: the row fails.
        const char* helpingUnitFailure = nullptr;
        bool done = false;
        RowOutcome outcome;
    };

    // The calling thread's share of the work when no worker started: units
    // until the row is done or the deadline has passed.
    struct Errand {
        size_t row;
        std::chrono::steady_clock::time_point deadline;
    };

    // A helping unit taken, with the row it helps.
    struct HelpingUnit {
        size_t row;
        RowWork::Unit unit;
    };

    // Runs units until every row is done, or until the errand ends.
    void Work(std::stop_token stop, std::optional<Errand> errand = std::nullopt);
    // The steps of a worker, with m_mutex held (lock), which the units run
    // without; each unit's step returns its row.
    bool GoesOn(const std::optional<Errand>& errand, uint64_t changesBefore) const;
    size_t RunOwnUnit(std::unique_lock<std::mutex>& lock, size_t row, std::stop_token stop);
    size_t RunHelpingUnit(std::unique_lock<std::mutex>& lock, HelpingUnit helping, std::stop_token stop);
    // Waits idle for a change; false on a stop or the errand's deadline.
    bool WaitForChange(std::unique_lock<std::mutex>& lock, std::stop_token stop, const std::optional<Errand>& errand);
    // Destroys the row's work, once nothing needs it, with the lock let go.
    void RetireOutsideLock(std::unique_lock<std::mutex>& lock, size_t row);
    // These run with m_mutex held.
    void StartWorker();
    // Starts a worker for each unit the one about to run a unit leaves that
    // no idle or starting worker would take.
    void StartWorkersIfNeeded();
    std::size_t UnitsWaiting();
    std::size_t HelpingRoom();
    void Changed();
    std::optional<size_t> TakeOwnUnit();
    // The lowest started row whose own unit is ready.
    std::optional<size_t> LowestReadyRow();
    // The lowest row that may start, when it comes before chosen.
    std::optional<size_t> RowToStartBefore(std::optional<size_t> chosen);
    // Whether a row before this one, far longer than the others running,
    // hands out a helping unit that goes first.
    bool HelpGoesFirstBefore(size_t later);
    std::optional<HelpingUnit> TakeHelpingUnit();
    bool MayStart(size_t row) const;
    // Makes the row's work; false when that failed and the row is done.
    bool StartRow(size_t row);
    void Finish(size_t row, bool converted);
    // Fails the row for its helping unit's failure, unless it is done.
    void FailRow(size_t row);
    // The row's work once nothing needs it any more, to be destroyed
    // outside the lock; its buffers are not kept to the end of the batch.
    std::unique_ptr<RowWork> Retire(size_t row);

    MakeWork m_makeWork;
    unsigned m_workerCount;
    std::vector<Row> m_rows;
    // Rows before this one have been started or passed over because an
    // earlier row with their output path was not done.
    size_t m_nextRow = 0;
    // Rows passed over whose earlier row is done meanwhile.
    std::set<size_t> m_startable;
    // Started and not retired.
    std::set<size_t> m_active;
    size_t m_doneCount = 0;
    // Counts the ends of units and the room freed, so that a waiting worker
    // sees any change.
    uint64_t m_changes = 0;
    std::size_t m_idleWorkers = 0;
    // Started and not yet looking for a unit.
    std::size_t m_startingWorkers = 0;
    // Once set, no more workers start.
    bool m_closing = false;
    // Set once a worker could not be started: no more are tried.
    bool m_threadLimitReached = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::jthread> m_workers;
};

} // namespace tarnwick
