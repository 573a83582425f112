#pragma once

#include <QIcon>

// The icon resource with the given number; a null icon when there is none.
QIcon LoadResourceIcon(int id);
