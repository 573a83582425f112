#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>

class QWidget;

namespace tarnwick {

// Sends a drag entering target and, when that was accepted, the drop; true
// when the drop was accepted. Scroll areas take drops on their viewport.
bool Drop(QWidget& target, const QList<QUrl>& urls, const QString& plainText = {});

// The widget a drag over window at pos would be offered to: the widget
// there, or the nearest of its parents that accepts drops; nullptr when
// none does.
QWidget* DropTargetAt(QWidget& window, QPoint pos);

} // namespace tarnwick
