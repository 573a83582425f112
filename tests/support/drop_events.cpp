/*
 * Acts out a drag and drop by sending Qt events straight to a widget, and finds the widget that
 * would be offered a drag at a point. The events are handled before sendEvent returns, so the mime
 * data can live on the stack.
 */
#include "tests/support/drop_events.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace tarnwick {

bool Drop(QWidget& target, const QList<QUrl>& urls, const QString& plainText)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(&target);
    QWidget& receiver = area != nullptr ? *area->viewport() : target;
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!plainText.isEmpty())
        data.setText(plainText);
    const QPoint middle = receiver.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &enter);
    // A refused drag ends here, as a real one would: the widget gets no drop event.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &drop);
    return drop.isAccepted();
}

QWidget* DropTargetAt(QWidget& window, QPoint pos)
{
    QWidget* widget = window.childAt(pos);
    // No child covers this point, so the window itself is the candidate.
    if (widget == nullptr)
        widget = &window;
    while (widget != nullptr && !widget->acceptDrops()) {
        // The climb stops at the window, even when that has a parent of its own.
        if (widget == &window)
            return nullptr;
        widget = widget->parentWidget();
    }
    return widget;
}

} // namespace tarnwick
