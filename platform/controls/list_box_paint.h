#pragma once
// Drawing one row of a list: a text row in the list's colours, or the owner's drawing through
// WM_DRAWITEM. A combo box's dropped list draws its rows with the same calls (ODT_COMBOBOX).

#include "platform/graphics/gdi.h"
#include "platform/windows/user_types.h"

#include <string_view>

namespace kxp::controls {

struct ListBoxRowLook {
    bool selected = false;
    bool focus = false;    // the row has the focus rectangle
    bool enabled = true;
    bool comboField = false;  // a combo box's selection field (ODS_COMBOBOXEDIT), not a row of its list
};

// Draws `text` in `rect` over the background already there: on the highlight when selected, grey when
// disabled, with a dotted focus rectangle when `look.focus`. The text starts two pixels in and is cut at
// the row's edges.
void PaintListBoxText(HDC dc, const RECT& rect, std::string_view text, const ListBoxRowLook& look);

// Asks `owner` to draw row `index` of `control` (WM_DRAWITEM, the action ODA_DRAWENTIRE or ODA_FOCUS). The
// DC is given back in the state it was lent in, whatever the owner does to it.
void RequestDrawItem(HWND owner, HWND control, UINT ctlType, int index, ULONG_PTR data, HDC dc, const RECT& rect,
                     const ListBoxRowLook& look, UINT action);

}  // namespace kxp::controls
