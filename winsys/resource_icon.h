#pragma once

#include <QIcon>

namespace tarnwick {

// The icon resource with the given number; a null icon when there is none.
QIcon LoadResourceIcon(int id);

} // namespace tarnwick
