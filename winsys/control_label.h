#pragma once

#include "res/dialog_templates.h"

#include <string_view>

namespace tarnwick {

// The text a dialog shows for a control that has none of its own (an edit,
// a list, a slider): the nearest label on its left on the same line, else
// the title of the innermost group box around it; empty when there is
// neither. Assistive tools announce the control by it.
std::string_view ControlLabel(const DialogTemplate& dialog, const ControlTemplate& control);

} // namespace tarnwick
