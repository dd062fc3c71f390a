#pragma once
// Dialog base units: the average character width and the character height of a font, from which dialog
// units are made (a horizontal unit is a quarter of the width, a vertical one an eighth of the height).

#include "platform/windows/user_types.h"

namespace kxp::controls {

// value x numerator / denominator, rounded half away from zero (as MulDiv rounds).
constexpr long ScaleRounded(long value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return long(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

struct DialogBaseUnits {
    int x = 6;   // average character width of the font
    int y = 13;  // character height of the font
    int H(int units) const { return units * x / 4; }
    int V(int units) const { return units * y / 8; }
    // Dialog units to pixels, rounded: what templates and MapDialogRect give.
    int PixelsX(int units) const { return int(ScaleRounded(units, x, 4)); }
    int PixelsY(int units) const { return int(ScaleRounded(units, y, 8)); }
};

// The base units of the font selected into `dc`.
DialogBaseUnits BaseUnitsOf(HDC dc);
// The base units of a font (the system font when null).
DialogBaseUnits BaseUnitsOfFont(HFONT font);

}  // namespace kxp::controls
