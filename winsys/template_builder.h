#pragma once

#include "res/dialog_templates.h"

#include <functional>
#include <vector>

class QWidget;

namespace tarnwick {

// Supplies the widget for a control the dialog builds itself (the file
// list, the folder box); nullptr means the standard widget of its kind.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

// Turns a template into widgets on dialog: caption, font, fixed client size,
// one widget per control at its place in pixels, each carrying its number,
// focus order equal to the template order. Returns the controls in
// template order.
std::vector<QWidget*> BuildDialogControls(QWidget& dialog, const DialogTemplate& layout,
                                          const ControlFactory& custom = {});

} // namespace tarnwick
