#include "engine/scheduler/row_scheduler.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace tarnwick {

namespace {

constexpr const char* kOutOfMemory = "メモリが足りません";
constexpr const char* kUnexpectedError = "変換中に予期しないエラーが発生しました";
// A row this many times as long as any other running goes first.
constexpr int64_t kLongRowFactor = 4;

// The message for a unit that threw; called inside a catch block.
const char* MessageOfUnitFailure()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kUnexpectedError;
    }
}

} // namespace

RowScheduler::RowScheduler(const std::vector<std::string>& outputPaths, unsigned workers, MakeWork makeWork)
    : m_makeWork(std::move(makeWork))
    , m_workerCount(std::max(workers, 1u))
    , m_rows(outputPaths.size())
{
    std::unordered_map<std::string_view, size_t> lastRowOfPath;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const auto [found, first] = lastRowOfPath.try_emplace(outputPaths[row], row);
        if (!first) {
            m_rows[row].predecessor = found->second;
            m_rows[found->second].successor = row;
            found->second = row;
        }
    }
    if (m_rows.empty())
        return;
    m_workers.reserve(m_workerCount);
    // At the system's thread limit the batch goes on with the workers it
    // could start; with none, Wait runs the work on the calling thread.
    const std::lock_guard lock(m_mutex);
    StartWorker();
}

RowScheduler::~RowScheduler()
{
    std::vector<std::jthread> workers;
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
        // Every unit in flight gives up at once, rather than one after the
        // other as each thread is joined.
        for (std::jthread& worker : m_workers)
            worker.request_stop();
        // The waits wake on this, not on a callback of the stop: with
        // MinGW's GCC 12 the end of a stop callback can go unnoticed by the
        // thread that removes it, which would then never be joined.
        m_changed.notify_all();
        workers = std::move(m_workers);
    }
}

const RowScheduler::RowOutcome* RowScheduler::Wait(size_t row, std::stop_token stop, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (m_workers.empty()) {
        // No worker could be started: this thread runs the units itself,
        // returning between them once the time is up so that the caller
        // still reports how far the row is.
        lock.unlock();
        Work(stop, Errand {row, std::chrono::steady_clock::now() + timeout});
        lock.lock();
        if (!m_rows[row].done)
            return nullptr;
    } else {
        // A stop from outside is seen by the time the wait is up at the latest.
        m_changed.wait_for(lock, timeout, [&] { return m_rows[row].done || stop.stop_requested(); });
        if (!m_rows[row].done)
            return nullptr;
    }
    return &m_rows[row].outcome;
}

void RowScheduler::Work(std::stop_token stop, std::optional<Errand> errand)
{
    std::unique_lock lock(m_mutex);
    if (!errand)
        --m_startingWorkers;
    const uint64_t changesBefore = m_changes;
    while (!stop.stop_requested() && GoesOn(errand, changesBefore)) {
        std::optional<size_t> row;
        if (const std::optional<size_t> own = TakeOwnUnit())
            row = RunOwnUnit(lock, *own, stop);
        else if (std::optional<HelpingUnit> helping = TakeHelpingUnit())
            row = RunHelpingUnit(lock, std::move(*helping), stop);
        else if (!WaitForChange(lock, stop, errand))
            break;
        if (row) {
            Changed();
            RetireOutsideLock(lock, *row);
        }
    }
}

bool RowScheduler::GoesOn(const std::optional<Errand>& errand, uint64_t changesBefore) const
{
    if (!errand)
        return m_doneCount < m_rows.size();
    // At least one unit per errand, however short its time, so that the row
    // always moves.
    return !m_rows[errand->row].done
        && (m_changes == changesBefore || std::chrono::steady_clock::now() < errand->deadline);
}

size_t RowScheduler::RunOwnUnit(std::unique_lock<std::mutex>& lock, size_t row, std::stop_token stop)
{
    Row& taken = m_rows[row];
    StartWorkersIfNeeded();
    lock.unlock();
    std::optional<bool> converted;
    try {
        converted = taken.work->RunOwnUnit(taken.outcome.messages, stop);
    } catch (...) {
        taken.outcome.messages.MessageBox(MessageOfUnitFailure(), kErrorCaption, MessageIcon::Error);
        converted = false;
    }
    lock.lock();
    taken.ownUnitRunning = false;
    if (converted)
        Finish(row, *converted);
    else if (taken.helpingUnitFailure != nullptr)
        FailRow(row);
    return row;
}

size_t RowScheduler::RunHelpingUnit(std::unique_lock<std::mutex>& lock, HelpingUnit helping, std::stop_token stop)
{
    StartWorkersIfNeeded();
    lock.unlock();
    const char* failure = nullptr;
    try {
        helping.unit(stop);
    } catch (...) {
        failure = MessageOfUnitFailure();
    }
    lock.lock();
    Row& helped = m_rows[helping.row];
    --helped.helpingUnitsRunning;
    if (failure != nullptr && helped.helpingUnitFailure == nullptr)
        helped.helpingUnitFailure = failure;
    // The row's own unit, when one runs, ends the row itself.
    if (helped.helpingUnitFailure != nullptr && !helped.ownUnitRunning)
        FailRow(helping.row);
    return helping.row;
}

bool RowScheduler::WaitForChange(std::unique_lock<std::mutex>& lock, std::stop_token stop,
                                 const std::optional<Errand>& errand)
{
    const uint64_t seen = m_changes;
    // A worker's stop comes with a notification; an errand's from outside is
    // seen at its deadline.
    const auto changedOrStopped = [&] { return m_changes != seen || stop.stop_requested(); };
    ++m_idleWorkers;
    if (errand)
        m_changed.wait_until(lock, errand->deadline, changedOrStopped);
    else
        m_changed.wait(lock, changedOrStopped);
    --m_idleWorkers;
    return m_changes != seen;
}

void RowScheduler::RetireOutsideLock(std::unique_lock<std::mutex>& lock, size_t row)
{
    std::unique_ptr<RowWork> retired = Retire(row);
    lock.unlock();
    retired.reset();
    lock.lock();
}

std::optional<size_t> RowScheduler::TakeOwnUnit()
{
    for (;;) {
        std::optional<size_t> chosen = LowestReadyRow();
        if (const std::optional<size_t> newRow = RowToStartBefore(chosen); newRow && !HelpGoesFirstBefore(*newRow)) {
            if (*newRow == m_nextRow)
                ++m_nextRow;
            chosen = newRow;
        }
        if (!chosen || HelpGoesFirstBefore(*chosen))
            return std::nullopt;
        Row& taken = m_rows[*chosen];
        // A row whose work could not be made is done: look again.
        if (taken.work || StartRow(*chosen)) {
            taken.ownUnitRunning = true;
            return chosen;
        }
    }
}

std::optional<size_t> RowScheduler::LowestReadyRow()
{
    for (const size_t row : m_active) {
        const Row& candidate = m_rows[row];
        if (!candidate.done && !candidate.ownUnitRunning && candidate.work->OwnUnitReady())
            return row;
    }
    return std::nullopt;
}

std::optional<size_t> RowScheduler::RowToStartBefore(std::optional<size_t> chosen)
{
    const auto before = [&chosen](size_t row) { return !chosen || row < *chosen; };
    // Rows whose earlier row with the same output is not done are passed
    // over, to start once it is.
    while (m_nextRow < m_rows.size() && before(m_nextRow) && !MayStart(m_nextRow))
        ++m_nextRow;
    std::optional<size_t> newRow;
    if (m_nextRow < m_rows.size() && before(m_nextRow))
        newRow = m_nextRow;
    if (!m_startable.empty() && before(*m_startable.begin()) && (!newRow || *m_startable.begin() < *newRow))
        newRow = *m_startable.begin();
    return newRow;
}

bool RowScheduler::HelpGoesFirstBefore(size_t later)
{
    const size_t room = HelpingRoom();
    for (auto row = m_active.begin(); row != m_active.lower_bound(later); ++row) {
        RowWork& work = *m_rows[*row].work;
        if (m_rows[*row].done || !work.HelpGoesFirst(room))
            continue;
        // Only a row much longer than every other one running would finish
        // last, alone; among rows alike, splitting one costs more than
        // starting the next.
        int64_t longestOther = 0;
        for (const size_t other : m_active) {
            if (other != *row && !m_rows[other].done)
                longestOther = std::max(longestOther, m_rows[other].work->Length());
        }
        if (longestOther > 0 && work.Length() >= kLongRowFactor * longestOther)
            return true;
    }
    return false;
}

bool RowScheduler::StartRow(size_t row)
{
    Row& started = m_rows[row];
    m_startable.erase(row);
    if (const std::optional<size_t> predecessor = started.predecessor) {
        const Row& before = m_rows[*predecessor];
        started.lastWriter = before.outcome.converted ? predecessor : before.lastWriter;
    }
    try {
        started.work = m_makeWork(row, started.lastWriter);
    } catch (...) {
        // Nothing of the row was written yet: it fails alone, and the
        // thread goes on with the next one.
        started.outcome.messages.MessageBox(MessageOfUnitFailure(), kErrorCaption, MessageIcon::Error);
        Finish(row, false);
        Changed();
        return false;
    }
    started.work->WhenRoomFreed([this] {
        const std::lock_guard lock(m_mutex);
        Changed();
        // The room may be what a helping unit waited for while no worker
        // is free to take it.
        StartWorkersIfNeeded();
    });
    m_active.insert(row);
    return true;
}

std::size_t RowScheduler::HelpingRoom()
{
    size_t held = 0;
    for (const size_t row : m_active)
        held += m_rows[row].work->SegmentsHeld();
    return m_workerCount > held ? m_workerCount - held : 0;
}

std::optional<RowScheduler::HelpingUnit> RowScheduler::TakeHelpingUnit()
{
    const size_t room = HelpingRoom();
    for (const size_t row : m_active) {
        if (RowWork::Unit unit = m_rows[row].work->TakeHelpingUnit(room)) {
            ++m_rows[row].helpingUnitsRunning;
            return HelpingUnit {row, std::move(unit)};
        }
    }
    return std::nullopt;
}

void RowScheduler::StartWorker()
{
    try {
        m_workers.emplace_back([this](std::stop_token stop) { Work(stop); });
        ++m_startingWorkers;
    } catch (const std::system_error&) {
        // No more threads: the batch goes on with those it has.
        m_threadLimitReached = true;
        m_workerCount = std::max<unsigned>(static_cast<unsigned>(m_workers.size()), 1u);
    }
}

void RowScheduler::StartWorkersIfNeeded()
{
    if (m_closing || m_threadLimitReached || m_workers.size() >= m_workerCount)
        return;
    const size_t waiting = UnitsWaiting();
    while (!m_threadLimitReached && m_workers.size() < m_workerCount && m_idleWorkers + m_startingWorkers < waiting)
        StartWorker();
}

std::size_t RowScheduler::UnitsWaiting()
{
    size_t units = m_startable.size() + (m_rows.size() - m_nextRow);
    const size_t room = HelpingRoom();
    for (const size_t row : m_active) {
        const Row& candidate = m_rows[row];
        if (candidate.done)
            continue;
        if (!candidate.ownUnitRunning && candidate.work->OwnUnitReady())
            ++units;
        units += candidate.work->HelpingUnits(room);
    }
    return units;
}

void RowScheduler::Changed()
{
    ++m_changes;
    m_changed.notify_all();
}

bool RowScheduler::MayStart(size_t row) const
{
    const std::optional<size_t> predecessor = m_rows[row].predecessor;
    return !predecessor || m_rows[*predecessor].done;
}

void RowScheduler::Finish(size_t row, bool converted)
{
    Row& finished = m_rows[row];
    finished.outcome.converted = converted;
    finished.done = true;
    ++m_doneCount;
    // A later row with the same output path that was passed over may start.
    if (finished.successor && *finished.successor < m_nextRow)
        m_startable.insert(*finished.successor);
}

void RowScheduler::FailRow(size_t row)
{
    Row& failed = m_rows[row];
    if (failed.done)
        return;
    failed.outcome.messages.MessageBox(failed.helpingUnitFailure, kErrorCaption, MessageIcon::Error);
    Finish(row, false);
}

std::unique_ptr<RowWork> RowScheduler::Retire(size_t row)
{
    Row& candidate = m_rows[row];
    if (!candidate.done || candidate.helpingUnitsRunning > 0 || !candidate.work)
        return nullptr;
    m_active.erase(row);
    return std::move(candidate.work);
}

} // namespace tarnwick
