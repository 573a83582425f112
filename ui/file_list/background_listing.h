#pragma once

#include "engine/rows/file_listing.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

namespace tarnwick {

// Lists dropped paths on the engine's listing threads and appends the rows
// found to the list's rows on the GUI thread, which never waits for storage.
// Rows come in batches at most every kDeliveryInterval, so that a tree of
// any size updates the view a few times a second, never once per row.
class BackgroundListing final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDeliveryIntervalMs = 50;

    BackgroundListing(FileRowModel& rows, QObject* parent);

    // Before the first Add.
    void SetAccess(ListingAccess access) { m_engine.SetAccess(std::move(access)); }

    // Queued behind the paths added before; searchSub is the subfolder
    // option as it is now. A path that cannot be read is told to
    // unreadable, when given, and left out.
    void Add(std::vector<std::string> paths, bool searchSub, UnreadablePathHandler unreadable = {});
    // Ends the listing; rows already appended stay.
    void Stop();
    bool IsListing() const { return m_listing; }
    // Rows appended since the listing began.
    size_t Found() const { return m_found; }

signals:
    void Started();
    void Progress(size_t found);
    // The last path added has been listed, or the listing was stopped.
    void Finished();

private:
    void ScheduleDelivery();
    void Deliver();

    FileRowModel& m_rows;
    FileListing m_engine;
    QTimer m_delivery;
    QElapsedTimer m_sinceDelivery;
    bool m_listing = false;
    size_t m_found = 0;
};

} // namespace tarnwick
