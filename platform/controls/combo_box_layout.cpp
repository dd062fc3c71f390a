// The COMBOBOX's geometry (the field, the button, the dropped list's place, the closed height that
// follows the field) and its painting: a sunken frame, the button with its arrow, and the selection field
// in the list's colours (or the owner's drawing of item -1's place, ODS_COMBOBOXEDIT).

#include "platform/controls/combo_box_control.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_box_paint.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {
namespace {

inline constexpr int Frame = 2;    // the sunken frame round the field
inline constexpr int Padding = 1;  // between the frame and the field's item, above and below

RECT ClientOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

}  // namespace

int ComboBoxControl::FieldHeight() const { return fieldItemHeight_ + 2 * (Frame + Padding); }

RECT ComboBoxControl::ButtonRect() const {
    if (kind_ == Kind::Simple) return RECT{0, 0, 0, 0};
    const RECT client = ClientOf(hwnd_);
    const int right = std::max(Frame, int(client.right) - Frame);
    const int left = std::max(Frame, right - GetSystemMetrics(SM_CXVSCROLL));
    return RECT{left, Frame, right, FieldHeight() - Frame};
}

RECT ComboBoxControl::FieldRect() const {
    const RECT client = ClientOf(hwnd_);
    const int right = kind_ == Kind::Simple ? std::max(Frame, int(client.right) - Frame) : int(ButtonRect().left);
    return RECT{Frame, Frame, right, FieldHeight() - Frame};
}

RECT ComboBoxControl::DroppedRect() const {
    RECT combo{};
    GetWindowRect(hwnd_, &combo);
    const int width = std::max(droppedWidth_, int(combo.right - combo.left));
    // As high as asked at creation (whole rows, unless CBS_NOINTEGRALHEIGHT), but no higher than the
    // items need, and a row at least.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongA(list_, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(list_, GWL_EXSTYLE)));
    const int border = int(frame.bottom - frame.top);
    const int rowHeight = std::max(1, int(SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0)));
    const bool variable = (Style() & CBS_OWNERDRAWVARIABLE) != 0;
    int most = std::max(dropHeight_ - FieldHeight(), rowHeight + border);
    if (!variable && !(Style() & CBS_NOINTEGRALHEIGHT)) most = border + (most - border) / rowHeight * rowHeight;
    const int count = int(SendMessageA(list_, LB_GETCOUNT, 0, 0));
    int needed = border;
    if (variable) {
        for (int i = 0; i < count && needed < most; ++i)
            needed += std::max(1, int(SendMessageA(list_, LB_GETITEMHEIGHT, WPARAM(i), 0)));
    } else {
        needed += int(std::min<long long>(count, most / rowHeight + 1) * rowHeight);
    }
    const int height = std::clamp(needed, rowHeight + border, most);
    // Below the combo, or above it when the screen ends first.
    int top = combo.bottom;
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && combo.top - height >= 0) top = combo.top - height;
    return RECT{combo.left, top, combo.left + width, top + height};
}

void ComboBoxControl::FitHeight() {
    if (!created_ || kind_ == Kind::Simple) return;
    RECT window{}, client{};
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    const int frame = int(window.bottom - window.top) - int(client.bottom);
    const int height = FieldHeight() + frame;
    if (window.bottom - window.top == height) return;
    sizing_ = true;
    SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    sizing_ = false;
}

void ComboBoxControl::OnWindowPosChanging(WINDOWPOS* pos) {
    if (!pos || !created_ || kind_ == Kind::Simple || sizing_ || (pos->flags & SWP_NOSIZE)) return;
    // A new height is the height with the list dropped; the combo itself keeps the field's.
    RECT window{}, client{};
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    const int frame = int(window.bottom - window.top) - int(client.bottom);
    if (pos->cy != FieldHeight() + frame) dropHeight_ = std::max(0, pos->cy - frame);
    pos->cy = FieldHeight() + frame;
}

void ComboBoxControl::Layout() {
    const RECT client = ClientOf(hwnd_);
    if (edit_) {
        const RECT field = FieldRect();
        MoveWindow(edit_, field.left + Padding, field.top + Padding, std::max(0, int(field.right - field.left) - 2 * Padding),
                   std::max(0, int(field.bottom - field.top) - 2 * Padding), TRUE);
    }
    if (list_ && kind_ == Kind::Simple) {
        const int top = FieldHeight();
        MoveWindow(list_, 0, top, client.right, std::max(0, int(client.bottom) - top), TRUE);
    }
    if (dropped_) {
        const RECT r = DroppedRect();
        SetWindowPos(list_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ComboBoxControl::InvalidateButton() {
    // The field's highlight follows the dropped state as well as the button.
    RECT r = FieldRect();
    r.right = std::max(r.right, ButtonRect().right);
    InvalidateRect(hwnd_, &r, FALSE);
}

void ComboBoxControl::Paint(HDC dc) {
    const FontSelection font(dc, font_ ? font_ : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    const RECT client = ClientOf(hwnd_);
    RECT frame{0, 0, client.right, std::min(int(client.bottom), FieldHeight())};
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    if (kind_ != Kind::Simple) {
        RECT button = ButtonRect();
        UINT state = DFCS_SCROLLCOMBOBOX;
        if (buttonPressed_) state |= DFCS_PUSHED | DFCS_FLAT;
        if (!enabled) state |= DFCS_INACTIVE;
        DrawFrameControl(dc, &button, DFC_SCROLL, state);
    }
    const RECT field = FieldRect();
    if (edit_) {
        // The edit draws itself; the ring round it takes the edit's background.
        RECT inner{};
        GetWindowRect(edit_, &inner);
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&inner), 2);
        const int saved = SaveDC(dc);
        ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
        const HBRUSH brush = ParentColors(hwnd_, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, dc);
        FillRect(dc, &field, brush);
        RestoreDC(dc, saved);
        return;
    }
    PaintField(dc, field);
}

void ComboBoxControl::PaintField(HDC dc, const RECT& field) {
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    const HBRUSH brush = ParentColors(hwnd_, enabled ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC, dc);
    if (destroyed_) return;
    FillRect(dc, &field, brush);
    const int selection = ListSelection();
    // The focused closed field shows in the highlight colours with a focus rectangle.
    const bool highlight = focused_ && !dropped_;
    RECT item{field.left + Padding, field.top + Padding, field.right - Padding, field.bottom - Padding};
    if (OwnerDraw()) {
        const auto data = selection >= 0 ? ULONG_PTR(SendMessageA(list_, LB_GETITEMDATA, WPARAM(selection), 0)) : 0;
        ListBoxRowLook look{highlight, highlight, enabled};
        look.comboField = true;
        RequestDrawItem(Parent(), hwnd_, ODT_COMBOBOX, selection, data, dc, item, look, ODA_DRAWENTIRE);
        return;
    }
    PaintListBoxText(dc, item, selection >= 0 ? ItemText(selection) : std::string(), {highlight, highlight, enabled});
}

}  // namespace kxp::controls
