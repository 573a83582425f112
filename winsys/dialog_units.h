#pragma once

#include "res/dialog_templates.h"

#include <QRect>
#include <QSize>

class QFont;

namespace tarnwick {

// Horizontal and vertical base units of a dialog font, in pixels: one
// dialog unit is a quarter of x across and an eighth of y down.
struct DialogBaseUnits {
    int x;
    int y;
};

// Base units measured the way the Windows dialog manager measures them:
// the average width of "A".."Z" "a".."z" rounded, and the font's height.
DialogBaseUnits DialogBaseUnitsOf(const QFont& font);

// a * b / c, rounded half away from zero, as Windows' MulDiv.
int MulDiv(int a, int b, int c);

QRect DluToPixels(const DluRect& rect, DialogBaseUnits units);
QSize DluToPixels(int cx, int cy, DialogBaseUnits units);

} // namespace tarnwick
