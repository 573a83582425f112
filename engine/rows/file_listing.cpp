#include "engine/rows/file_listing.h"

#include "engine/rows/folder_path.h"
#include "engine/rows/readable_path.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>

namespace tarnwick {

namespace {

// How far the walk may run ahead of the probes, per probing thread: enough
// that a probe never waits for the walk, little enough that a tree of
// millions of files is not held twice.
constexpr size_t kQueuedProbesPerThread = 64;
// A probing thread takes its share of the files waiting, up to this many at
// once: on a local disk a probe is over in microseconds, and taking files
// one at a time would spend the time handing them over.
constexpr size_t kProbesTakenAtOnce = 32;
// The walk hands files over a folder at a time, up to this many at once.
constexpr size_t kHandedOverAtOnce = 256;

struct ProbeTask {
    uint64_t sequence;
    std::string folder;
    std::string name;
    std::size_t droppedFolderLength;
};

// One file found, in the list's order, until it has been probed and taken.
struct Slot {
    bool probed = false;
    std::optional<FileRow> row;
};

std::optional<FileRow> ProbeRow(const ListingAccess& access, const ProbeTask& task)
{
    const std::optional<WaveHeader> header = access.probe(task.folder + task.name);
    if (!header)
        return std::nullopt;
    FileRow row = MakeFileRow(task.folder, task.name, *header);
    row.droppedFolderLength = task.droppedFolderLength;
    return row;
}

} // namespace

struct FileListing::State {
    explicit State(ListingAccess listingAccess)
        : access(std::move(listingAccess))
    {
    }

    ListingAccess access;
    std::mutex mutex;
    std::condition_variable requestsWaiting;
    std::condition_variable probesWaiting;
    std::condition_variable roomForProbes;
    std::condition_variable takeable;
    std::deque<ListingRequest> requests;
    std::deque<ProbeTask> probes;
    std::deque<Slot> slots;
    // The sequence number of slots.front(); every file found has the next.
    uint64_t firstSlot = 0;
    // Counts the stops: a walk or a probe begun before the last stop is
    // abandoned.
    uint64_t generation = 0;
    bool walking = false;
    bool walkWaitsForRoom = false;
    size_t idleProbeThreads = 0;
    bool endTaken = true;
    bool readySignalled = false;
    bool closing = false;
    size_t probeThreads = 0;
    std::function<void()> ready;

    bool Finished() const { return !walking && requests.empty() && slots.empty(); }
    bool Takeable() const { return (!slots.empty() && slots.front().probed) || (Finished() && !endTaken); }
    bool Abandoned(uint64_t walkGeneration) const { return closing || walkGeneration != generation; }

    void SignalIfTakeable()
    {
        if (!Takeable())
            return;
        takeable.notify_all();
        if (!readySignalled && ready) {
            readySignalled = true;
            ready();
        }
    }

    void Fill(uint64_t sequence, std::optional<FileRow> row)
    {
        if (sequence < firstSlot)
            return;
        Slot& slot = slots[sequence - firstSlot];
        slot.probed = true;
        slot.row = std::move(row);
        if (sequence == firstSlot)
            SignalIfTakeable();
    }

    // Hands the files found to the probing threads, as room is made for
    // them. False when the walk is to end, with nothing to hand over too.
    bool HandOver(std::vector<ProbeTask>& found, uint64_t walkGeneration)
    {
        std::unique_lock lock(mutex);
        for (size_t next = 0; next < found.size();) {
            walkWaitsForRoom = true;
            roomForProbes.wait(lock, [&] {
                return Abandoned(walkGeneration) || probes.size() < probeThreads * kQueuedProbesPerThread;
            });
            walkWaitsForRoom = false;
            if (Abandoned(walkGeneration))
                return false;
            const size_t room = probeThreads * kQueuedProbesPerThread - probes.size();
            for (const size_t end = std::min(found.size(), next + room); next < end; ++next) {
                found[next].sequence = firstSlot + slots.size();
                slots.emplace_back();
                probes.push_back(std::move(found[next]));
            }
            if (idleProbeThreads != 0)
                probesWaiting.notify_all();
        }
        found.clear();
        return !Abandoned(walkGeneration);
    }

    // No thread to probe it: the walk probes the file itself. False when
    // the walk is to end.
    bool ProbeInTurn(const ProbeTask& task, uint64_t walkGeneration)
    {
        std::unique_lock lock(mutex);
        if (Abandoned(walkGeneration))
            return false;
        const uint64_t sequence = firstSlot + slots.size();
        slots.emplace_back();
        lock.unlock();
        std::optional<FileRow> row = ProbeRow(access, task);
        lock.lock();
        Fill(sequence, std::move(row));
        return !Abandoned(walkGeneration);
    }

    void Walk(const ListingRequest& request, uint64_t walkGeneration)
    {
        const auto abandoned = [&] {
            const std::lock_guard lock(mutex);
            return Abandoned(walkGeneration);
        };
        // Files are handed over a folder at a time (a share lists a folder
        // slowly, its files all at once), in parts on a local disk.
        std::vector<ProbeTask> found;
        const auto handOver = [&] { return HandOver(found, walkGeneration); };
        // A stopped walk lists no more folders, so that it ends soon even in
        // a tree without a single WAV file.
        ListingAccess walkAccess = access;
        walkAccess.listFolder = [&](const std::string& folder) {
            return handOver() ? access.listFolder(folder) : FolderListing {};
        };
        // A folder's walk finds files below it; a file dropped by itself
        // is found in the folder that holds it.
        std::string droppedFolder;
        const FoundFile foundFile = [&](const std::string& folder, const std::string& name) {
            ProbeTask task {0, folder, name, folder.starts_with(droppedFolder) ? droppedFolder.size() : 0};
            if (probeThreads == 0)
                return ProbeInTurn(task, walkGeneration);
            found.push_back(std::move(task));
            return found.size() < kHandedOverAtOnce || handOver();
        };
        for (size_t index = 0; index < request.paths.size() && !abandoned(); ++index) {
            const std::string& path = request.paths[index];
            droppedFolder = WithTrailingSeparator(path);
            if (request.unreadable) {
                if (const int reason = UnreadableReason(path)) {
                    // Told only while the listing stands: an open that came
                    // back from a hung mount may find the caller long gone.
                    const std::lock_guard lock(mutex);
                    if (Abandoned(walkGeneration))
                        return;
                    request.unreadable(index, reason);
                    continue;
                }
            }
            if (!WalkDroppedPath(path, request.searchSub, walkAccess, foundFile) || !handOver())
                return;
        }
    }

    // Lists the queued requests in order; until closing, or until none is
    // left when wait is false.
    void RunRequests(bool wait)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            if (wait)
                requestsWaiting.wait(lock, [&] { return closing || !requests.empty(); });
            if (closing || requests.empty())
                return;
            const ListingRequest request = std::move(requests.front());
            requests.pop_front();
            const uint64_t walkGeneration = generation;
            walking = true;
            lock.unlock();
            Walk(request, walkGeneration);
            lock.lock();
            if (walkGeneration == generation) {
                walking = false;
                SignalIfTakeable();
            }
        }
    }

    void RunProbes()
    {
        std::vector<ProbeTask> tasks;
        std::vector<std::optional<FileRow>> rows;
        std::unique_lock lock(mutex);
        for (;;) {
            ++idleProbeThreads;
            probesWaiting.wait(lock, [&] { return closing || !probes.empty(); });
            --idleProbeThreads;
            if (closing)
                return;
            const size_t share = std::clamp<size_t>(probes.size() / probeThreads, 1, kProbesTakenAtOnce);
            tasks.assign(std::make_move_iterator(probes.begin()),
                         std::make_move_iterator(probes.begin() + static_cast<std::ptrdiff_t>(share)));
            probes.erase(probes.begin(), probes.begin() + static_cast<std::ptrdiff_t>(share));
            if (walkWaitsForRoom)
                roomForProbes.notify_one();
            lock.unlock();
            rows.clear();
            for (const ProbeTask& task : tasks)
                rows.push_back(ProbeRow(access, task));
            lock.lock();
            for (size_t i = 0; i < tasks.size(); ++i)
                Fill(tasks[i].sequence, std::move(rows[i]));
        }
    }
};

FileListing::FileListing(ListingAccess access, unsigned probesInFlight)
    : m_state(std::make_shared<State>(std::move(access)))
    , m_probesInFlight(probesInFlight)
{
}

FileListing::~FileListing()
{
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->closing = true;
        m_state->ready = nullptr;
        m_state->requests.clear();
        m_state->probes.clear();
        m_state->requestsWaiting.notify_all();
        m_state->probesWaiting.notify_all();
        m_state->roomForProbes.notify_all();
    }
    // Each thread holds the state; one that is back from storage sees the
    // close and ends.
    for (std::thread& thread : m_threads)
        thread.detach();
}

void FileListing::SetAccess(ListingAccess access)
{
    // No thread reads it yet.
    m_state->access = std::move(access);
}

void FileListing::SetReadyHandler(std::function<void()> ready)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->ready = std::move(ready);
}

void FileListing::StartThreads()
{
    m_threadsStarted = true;
    // At the system's thread limit the listing runs on the threads that
    // could be started, and on the caller's when not even the walk's could.
    try {
        m_threads.emplace_back([state = m_state] { state->RunRequests(true); });
        for (unsigned started = 0; started < m_probesInFlight; ++started) {
            m_threads.emplace_back([state = m_state] { state->RunProbes(); });
            const std::lock_guard lock(m_state->mutex);
            ++m_state->probeThreads;
        }
    } catch (const std::system_error&) {
    }
}

void FileListing::Add(ListingRequest request)
{
    if (!m_threadsStarted)
        StartThreads();
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->requests.push_back(std::move(request));
        m_state->endTaken = false;
        m_state->requestsWaiting.notify_one();
    }
    if (m_threads.empty())
        m_state->RunRequests(false);
}

ListedRows FileListing::Take()
{
    const std::lock_guard lock(m_state->mutex);
    State& state = *m_state;
    ListedRows taken;
    while (!state.slots.empty() && state.slots.front().probed) {
        if (state.slots.front().row)
            taken.rows.push_back(std::move(*state.slots.front().row));
        state.slots.pop_front();
        ++state.firstSlot;
    }
    taken.finished = state.Finished();
    if (taken.finished)
        state.endTaken = true;
    state.readySignalled = false;
    return taken;
}

ListedRows FileListing::WaitAndTake()
{
    {
        std::unique_lock lock(m_state->mutex);
        m_state->takeable.wait(lock, [&] { return m_state->Takeable() || m_state->Finished(); });
    }
    return Take();
}

void FileListing::Stop()
{
    const std::lock_guard lock(m_state->mutex);
    State& state = *m_state;
    ++state.generation;
    state.requests.clear();
    state.probes.clear();
    state.firstSlot += state.slots.size();
    state.slots.clear();
    state.walking = false;
    state.endTaken = true;
    state.readySignalled = false;
    state.roomForProbes.notify_all();
}

std::vector<FileRow> ListFiles(const ListingRequest& request, ListingAccess access, unsigned probesInFlight)
{
    FileListing listing(std::move(access), probesInFlight);
    listing.Add(request);
    std::vector<FileRow> rows;
    for (;;) {
        ListedRows taken = listing.WaitAndTake();
        rows.insert(rows.end(), std::make_move_iterator(taken.rows.begin()), std::make_move_iterator(taken.rows.end()));
        if (taken.finished)
            return rows;
    }
}

} // namespace tarnwick
