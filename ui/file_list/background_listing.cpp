/*
 * Moves rows from the listing engine to the list's rows at a limited pace. Each ready call is
 * queued to the GUI thread, where ScheduleDelivery starts a one-shot timer unless it is already
 * running, and Deliver takes what has gathered by then.
 */
#include "ui/file_list/background_listing.h"

#include <QMetaObject>

#include <algorithm>

namespace tarnwick {

BackgroundListing::BackgroundListing(FileRowModel& rows, QObject* parent)
    : QObject(parent)
    , m_rows(rows)
{
    m_delivery.setSingleShot(true);
    connect(&m_delivery, &QTimer::timeout, this, &BackgroundListing::Deliver);
    // Posted from a listing thread; the engine calls no more once it is
    // destroyed, and Qt drops what is posted to a destroyed object.
    m_engine.SetReadyHandler(
        [this] { QMetaObject::invokeMethod(this, &BackgroundListing::ScheduleDelivery, Qt::QueuedConnection); });
}

void BackgroundListing::Add(std::vector<std::string> paths, bool searchSub, UnreadablePathHandler unreadable)
{
    ListingRequest request {std::move(paths), searchSub, std::move(unreadable)};
    const bool began = !m_listing;
    m_listing = true;
    if (began) {
        m_found = 0;
        emit Started();
    }
    m_engine.Add(std::move(request));
}

void BackgroundListing::Stop()
{
    m_engine.Stop();
    m_delivery.stop();
    if (!m_listing)
        return;
    m_listing = false;
    emit Finished();
}

void BackgroundListing::ScheduleDelivery()
{
    if (m_delivery.isActive())
        return;
    // The first delivery is not delayed. One asked for 20 ms after the last waits 30 ms more;
    // after 50 ms or longer it waits 0.
    const qint64 since = m_sinceDelivery.isValid() ? m_sinceDelivery.elapsed() : kDeliveryIntervalMs;
    m_delivery.start(static_cast<int>(std::max<qint64>(0, kDeliveryIntervalMs - since)));
}

void BackgroundListing::Deliver()
{
    ListedRows taken = m_engine.Take();
    // A ready call queued before Stop can still start the timer afterwards; the rows taken then
    // are dropped.
    if (!m_listing)
        return;
    m_sinceDelivery.restart();
    m_found += m_rows.Append(std::move(taken.rows));
    if (!taken.finished) {
        emit Progress(m_found);
        return;
    }
    // Cleared before the signal, so that a slot calling Add begins a new listing.
    m_listing = false;
    emit Finished();
}

} // namespace tarnwick
