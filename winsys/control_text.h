#pragma once

#include <QString>

class QWidget;

namespace tarnwick {

// The text a control shows: an edit's content, a label's or button's text,
// a group box's title; empty for controls without one.
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

} // namespace tarnwick
