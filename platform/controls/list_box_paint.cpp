// Drawing the rows of a list.

#include "platform/controls/list_box_paint.h"

#include "platform/controls/combo_box.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/menus/menus.h"
#include "platform/text/gdi_text.h"
#include "platform/windows/user.h"

namespace kxp::controls {
namespace {

// Draws one list row, either as text or by asking the owner through WM_DRAWITEM. Both paths wrap
// the DC in SavedDC, which calls SaveDC when built and RestoreDC when destroyed, so the colours,
// modes and objects set during the call are put back when the function returns. PaintListBoxText
// fills a row only when it is selected and draws its text transparently over the background
// painted before. RequestDrawItem turns the look into ODS_ flags and packs them, with the
// control's dialog identifier, into the DRAWITEMSTRUCT.
inline constexpr int TextIndent = 2;  // pixels between a row's left edge and its text

// Restores a DC lent to an owner, on every way out.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(dc_, saved_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

}  // namespace

void PaintListBoxText(HDC dc, const RECT& rect, std::string_view text, const ListBoxRowLook& look) {
    const SavedDC saved(dc);
    // A disabled row stays grey even when selected, because only enabled rows switch to the
    // highlight text colour.
    COLORREF color = look.enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    if (look.selected) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        if (look.enabled) color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    // Empty text, such as an owner-drawn item without strings, skips ExtTextOutA but still gets
    // its highlight and focus rectangle.
    if (!text.empty())
        ExtTextOutA(dc, rect.left + TextIndent, rect.top, ETO_CLIPPED, &rect, text.data(), UINT(text.size()), nullptr);
    if (look.focus) DrawFocusRect(dc, &rect);
}

void RequestDrawItem(HWND owner, HWND control, UINT ctlType, int index, ULONG_PTR data, HDC dc, const RECT& rect,
                     const ListBoxRowLook& look, UINT action) {
    UINT state = 0;
    if (look.selected) state |= ODS_SELECTED;
    if (look.focus) state |= ODS_FOCUS;
    if (!look.enabled) state |= ODS_DISABLED;
    if (look.comboField) state |= ODS_COMBOBOXEDIT;
    const auto id = UINT(GetDlgCtrlID(control));
    DRAWITEMSTRUCT dis{ctlType, id, UINT(index), action, state, control, dc, rect, data};
    const SavedDC saved(dc);
    SendMessageA(owner, WM_DRAWITEM, WPARAM(id), reinterpret_cast<LPARAM>(&dis));
}

}  // namespace kxp::controls
