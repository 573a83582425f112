#pragma once

#include "engine/rows/file_rows.h"
#include "engine/rows/folder_walk.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick {

// Told of a path that cannot be read, by its index in the request and the
// system's reason, on a listing thread (with the listing's lock held: it
// must not call back into the listing).
using UnreadablePathHandler = std::function<void(size_t index, int reason)>;

// One drop (or one command line) to list: its paths in drop order, with the
// subfolder option as it was at the drop.
struct ListingRequest {
    std::vector<std::string> paths;
    bool searchSub = true;
    // When set, each path is first opened for reading; one that cannot be
    // is left out and told here.
    UnreadablePathHandler unreadable;
};

// What one take hands over: the rows found since the last take, in the
// list's order, and whether every request added so far has been listed.
struct ListedRows {
    std::vector<FileRow> rows;
    bool finished = false;
};

// Builds the list's rows beside its caller, which never waits for storage:
// a thread walks the requests one after another in the order they were
// added, and several probe the files it finds at once, since on a share the
// time of a probe is spent waiting for the server. The rows come out in
// exactly the order one walk probing each file in turn would give them.
class FileListing {
public:
    // Probes kept in flight. A share answers each open and read after a
    // round trip of a few milliseconds, so at one probe at a time it lists a
    // few hundred files a second; 32 waiting at once list thousands, more
    // than a view needs, while a server sees no more requests queued than an
    // ordinary client's. The figure follows from waiting, not from the CPUs:
    // on a local disk the probes are short and the extra threads idle.
    static constexpr unsigned kProbesInFlight = 32;

    // With no probes in flight, the walk probes each file itself, one after
    // the other.
    explicit FileListing(ListingAccess access = ListingAccess::Real(), unsigned probesInFlight = kProbesInFlight);
    // Ends the listing at once. A thread still inside a call to storage (a
    // hung mount) is left to come back alone; it is never waited for.
    ~FileListing();
    FileListing(const FileListing&) = delete;
    FileListing& operator=(const FileListing&) = delete;

    // What the listing reads storage through. Before the first request.
    void SetAccess(ListingAccess access);
    // Called on a listing thread when rows can be taken or the listing has
    // ended, once until the next take. Set it before the first request.
    void SetReadyHandler(std::function<void()> ready);
    // Queued behind the requests added before it. Where no thread can be
    // started, the request is listed before this returns.
    void Add(ListingRequest request);
    ListedRows Take();
    // Take, once there is something to take or the listing has ended.
    ListedRows WaitAndTake();
    // Ends the running and the queued requests; rows not yet taken are
    // dropped. Requests added later are listed as usual.
    void Stop();

    struct State;

private:
    void StartThreads();

    std::shared_ptr<State> m_state;
    unsigned m_probesInFlight;
    bool m_threadsStarted = false;
    std::vector<std::thread> m_threads;
};

// The rows of the request, listed to the end before this returns.
std::vector<FileRow> ListFiles(const ListingRequest& request, ListingAccess access = ListingAccess::Real(),
                               unsigned probesInFlight = FileListing::kProbesInFlight);

} // namespace tarnwick
