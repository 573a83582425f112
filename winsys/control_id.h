#pragma once

class QWidget;

namespace tarnwick {

// Every control built from a template carries its number, so that it can
// be found by number as on Windows.
void SetControlId(QWidget& control, int id);

// The control's number, or kNoControlId when it has none.
int ControlId(const QWidget& control);

// The direct child of dialog with the given number, or nullptr.
QWidget* FindDlgItem(const QWidget& dialog, int id);

} // namespace tarnwick
