/*
 * Measures a font's base units and scales template coordinates by them, dividing by 4 across and
 * by 8 down.
 */
#include "winsys/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

#include <cstdint>

namespace tarnwick {

DialogBaseUnits DialogBaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabetWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width covers 52 letters, so this halves with rounding: 340 pixels give 340 / 26 = 13,
    // then (13 + 1) / 2 = 7.
    return {(alphabetWidth / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int a, int b, int c)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    // Integer division truncates toward zero, so half is applied away from it: -7 * 6 / 4 becomes
    // (-42 - 2) / 4 = -11. c must not be zero.
    const bool negative = (product < 0) != (c < 0);
    return static_cast<int>(negative ? (product - half) / c : (product + half) / c);
}

QRect DluToPixels(const DluRect& rect, DialogBaseUnits units)
{
    return {MulDiv(rect.x, units.x, 4), MulDiv(rect.y, units.y, 8), MulDiv(rect.cx, units.x, 4),
            MulDiv(rect.cy, units.y, 8)};
}

QSize DluToPixels(int cx, int cy, DialogBaseUnits units)
{
    return {MulDiv(cx, units.x, 4), MulDiv(cy, units.y, 8)};
}

} // namespace tarnwick
