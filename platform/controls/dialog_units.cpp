// Dialog base units and the public calls built on them.

#include "platform/controls/dialog_units.h"
#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/text/gdi_text.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {

// Any measure that fails or comes out zero keeps the DialogBaseUnits defaults of 6 by 13.
DialogBaseUnits BaseUnitsOf(HDC dc) {
    // The width is the average over both alphabets, rounded, as dialog templates are laid out with it.
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    DialogBaseUnits u;
    SIZE size{};
    TEXTMETRICA tm{};
    // The width is halved with rounding: an alphabet 338 pixels wide gives 338 / 26 = 13, then (13
    // + 1) / 2 = 7. The floor of 1 keeps a tiny font from giving a zero width.
    if (GetTextExtentPoint32A(dc, alphabet, 52, &size) && size.cx > 0) u.x = std::max(1, int((size.cx / 26 + 1) / 2));
    if (GetTextMetricsA(dc, &tm) && tm.tmHeight > 0) u.y = int(tm.tmHeight);
    return u;
}

DialogBaseUnits BaseUnitsOfFont(HFONT font) {
    HDC dc = GetDC(nullptr);
    if (!dc) return {};
    // A null font measures the stock system font. The previous object is selected back before the
    // screen DC is released.
    const HGDIOBJ old = SelectObject(dc, font ? reinterpret_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    const DialogBaseUnits u = BaseUnitsOf(dc);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return u;
}

}  // namespace kxp::controls

LONG GetDialogBaseUnits() {
    const kxp::controls::DialogBaseUnits u = kxp::controls::BaseUnitsOfFont(nullptr);
    // The width goes in the low word and the height in the high word, both measured from the
    // system font.
    return LONG(MAKELONG(WORD(u.x), WORD(u.y)));
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    if (!IsWindow(dialog) || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A dialog that has no font answers null, which measures the system font. With x = 7, a left
    // of 10 units is 70 / 4 = 17.5, rounded to 18 pixels.
    const auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    const kxp::controls::DialogBaseUnits u = kxp::controls::BaseUnitsOfFont(font);
    rect->left = u.PixelsX(rect->left);
    rect->right = u.PixelsX(rect->right);
    rect->top = u.PixelsY(rect->top);
    rect->bottom = u.PixelsY(rect->bottom);
    return TRUE;
}
