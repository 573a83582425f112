#pragma once

#include "res/dialog_templates.h"

#include <QFont>

namespace tarnwick {

// The font a template asks for. Where its Japanese family is missing, the
// metric-compatible IPA P Gothic stands in, so layouts keep their size.
QFont DialogFont(const DialogTemplate& dialog);

} // namespace tarnwick
