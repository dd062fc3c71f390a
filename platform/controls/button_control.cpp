// The BUTTON control: push buttons, check boxes, radio buttons (plain, automatic, three-state), group
// boxes and owner-drawn buttons.
//
// Concept: a button keeps its state in its first window-extra value: the BST_ bits (check state, pushed,
// focus) and two tracking flags, one while the left mouse button that was pressed on it is still down
// (it then holds the capture), one while the space bar is. A click is a press and a release over the
// button, by mouse or space bar, or BM_CLICK: automatic kinds change their check first, then the parent
// hears WM_COMMAND(id, BN_CLICKED).
//
// Re-entry: the parent's handler of a notification may destroy or disable the button, so nothing of the
// button is used after a notification except through its handle (every call fails cleanly on a dead one).

#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/text/text.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"
#include "platform/controls/control_support.h"
#include "platform/controls/dialog_manager.h"

#include <algorithm>
#include <vector>

namespace kxp::controls {
namespace {

inline constexpr int StateIndex = 0;              // window extra: the BST_ bits and the tracking flags
inline constexpr LONG_PTR CheckBits = 0x0003;
inline constexpr LONG_PTR MouseDown = 0x0100;     // pressed by the mouse, which the button captures
inline constexpr LONG_PTR SpaceDown = 0x0200;     // pressed by the space bar
inline constexpr int CheckBoxSize = 13;           // the square of check boxes and radio buttons
inline constexpr int CheckBoxGap = 4;             // between the square and the text

DWORD StyleOf(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }
DWORD TypeOf(HWND h) { return StyleOf(h) & BS_TYPEMASK; }
LONG_PTR StateOf(HWND h) { return GetWindowLongPtrA(h, StateIndex); }
void SetStateOf(HWND h, LONG_PTR s) { SetWindowLongPtrA(h, StateIndex, s); }

bool IsPushKind(DWORD t) {
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON || t == BS_PUSHBOX;
}
bool IsRadioKind(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsCheckKind(DWORD t) {
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
LONG_PTR MaxCheck(DWORD t) { return t == BS_3STATE || t == BS_AUTO3STATE ? BST_INDETERMINATE : BST_CHECKED; }

void Notify(HWND h, WORD code) {
    if (HWND parent = GetParent(h))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(h)), code), reinterpret_cast<LPARAM>(h));
}

void ChangeState(HWND h, LONG_PTR set, LONG_PTR clear) {
    const LONG_PTR old = StateOf(h);
    const LONG_PTR now = (old & ~clear) | set;
    if (now == old) return;
    SetStateOf(h, now);
    InvalidateRect(h, nullptr, FALSE);
}

// The siblings of a radio button in its group: from the nearest sibling at or before it with WS_GROUP
// (or the first child) up to the next sibling with WS_GROUP, in tab (creation) order.
std::vector<HWND> GroupOf(HWND h) {
    std::vector<HWND> all;
    if (HWND parent = GetParent(h))
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all.push_back(c);
    std::size_t self = 0;
    while (self < all.size() && all[self] != h) ++self;
    if (self == all.size()) return {};
    std::size_t first = self;
    while (first > 0 && !(StyleOf(all[first]) & WS_GROUP)) --first;
    std::size_t end = self + 1;
    while (end < all.size() && !(StyleOf(all[end]) & WS_GROUP)) ++end;
    return {all.begin() + std::ptrdiff_t(first), all.begin() + std::ptrdiff_t(end)};
}

// 1. Automatic kinds change their check (an automatic radio button checks itself and unchecks the other
//    radio buttons of its group). 2. The parent hears BN_CLICKED.
void Click(HWND h) {
    const DWORD type = TypeOf(h);
    const LONG_PTR check = StateOf(h) & CheckBits;
    if (type == BS_AUTOCHECKBOX) {
        SendMessageA(h, BM_SETCHECK, check ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (type == BS_AUTO3STATE) {
        SendMessageA(h, BM_SETCHECK, WPARAM((check + 1) % 3), 0);
    } else if (type == BS_AUTORADIOBUTTON) {
        SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
        for (HWND other : GroupOf(h))
            if (other != h && (SendMessageA(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    Notify(h, BN_CLICKED);
}

void CancelPress(HWND h) {
    const LONG_PTR state = StateOf(h);
    if (!(state & (MouseDown | SpaceDown))) return;
    ChangeState(h, 0, MouseDown | SpaceDown | BST_PUSHED);
    if ((state & MouseDown) && GetCapture() == h) ReleaseCapture();
}

// ---- Painting -------------------------------------------------------------------------------------------------

UINT HorizontalFormat(DWORD style, UINT fallback) {
    switch (style & BS_CENTER) {
    case BS_LEFT: return DT_LEFT;
    case BS_RIGHT: return DT_RIGHT;
    case BS_CENTER: return DT_CENTER;
    default: return fallback;
    }
}

// Places the text in `area` by the alignment styles; `format` receives the DrawText flags to use.
RECT PlaceText(HDC dc, const std::string& text, RECT area, DWORD style, UINT horizontal, UINT& format) {
    if (!(style & BS_MULTILINE)) {
        const DWORD v = style & BS_VCENTER;
        format = horizontal | DT_SINGLELINE | (v == BS_TOP ? DT_TOP : v == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER);
        return area;
    }
    format = horizontal | DT_WORDBREAK;
    RECT measured = area;
    DrawTextA(dc, text.c_str(), int(text.size()), &measured, format | DT_CALCRECT);
    const LONG height = measured.bottom - measured.top;
    const DWORD v = style & BS_VCENTER;
    RECT placed = area;
    if (v == BS_TOP) placed.bottom = placed.top + height;
    else if (v == BS_BOTTOM) placed.top = placed.bottom - height;
    else placed.top += (area.bottom - area.top - height) / 2, placed.bottom = placed.top + height;
    return placed;
}

void PaintPushButton(HWND h, HDC dc, RECT r, DWORD style, LONG_PTR state, bool enabled) {
    FillRect(dc, &r, ParentColors(h, WM_CTLCOLORBTN, dc));
    // The default button has a dark outline around its raised face.
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    const bool pushed = (state & BST_PUSHED) || ((style & BS_PUSHLIKE) && (state & CheckBits));
    RECT face = r;
    DrawFrameControl(dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE) |
                         ((style & BS_FLAT) ? DFCS_FLAT : 0));
    RECT content = r;
    InflateRect(&content, -3, -3);
    if (pushed) OffsetRect(&content, 1, 1);
    const std::string text = WindowText(h);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    UINT format = 0;
    const RECT placed = PlaceText(dc, text, content, style, HorizontalFormat(style, DT_CENTER), format);
    DrawControlText(dc, text, placed, format, enabled);
    if (state & BST_FOCUS) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void PaintCheckButton(HWND h, HDC dc, RECT r, DWORD style, LONG_PTR state, bool enabled) {
    FillRect(dc, &r, ParentColors(h, WM_CTLCOLORSTATIC, dc));
    const DWORD type = style & BS_TYPEMASK;
    const LONG top = (style & BS_VCENTER) == BS_TOP      ? r.top
                     : (style & BS_VCENTER) == BS_BOTTOM ? r.bottom - CheckBoxSize
                                                         : r.top + (r.bottom - r.top - CheckBoxSize) / 2;
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    RECT box{boxRight ? r.right - CheckBoxSize : r.left, top, 0, top + CheckBoxSize};
    box.right = box.left + CheckBoxSize;
    const LONG_PTR check = state & CheckBits;
    UINT dfcs = IsRadioKind(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (check == BST_CHECKED) dfcs |= DFCS_CHECKED;
    if (check == BST_INDETERMINATE) dfcs |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (state & BST_PUSHED) dfcs |= DFCS_PUSHED;
    if (!enabled) dfcs |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, dfcs);

    RECT area = r;
    if (boxRight) area.right = box.left - CheckBoxGap;
    else area.left = box.right + CheckBoxGap;
    const std::string text = WindowText(h);
    UINT format = 0;
    RECT placed = PlaceText(dc, text, area, style, HorizontalFormat(style, DT_LEFT), format);
    DrawControlText(dc, text, placed, format, enabled);
    if ((state & BST_FOCUS) && !text.empty()) {
        // The focus frame surrounds the text itself.
        RECT measured = placed;
        DrawTextA(dc, text.c_str(), int(text.size()), &measured, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
        const LONG width = measured.right - measured.left, height = measured.bottom - measured.top;
        RECT focus{placed.left, placed.top + (placed.bottom - placed.top - height) / 2, 0, 0};
        if (format & DT_CENTER) focus.left += (placed.right - placed.left - width) / 2;
        else if (format & DT_RIGHT) focus.left = placed.right - width;
        focus.right = focus.left + width;
        focus.bottom = focus.top + height;
        InflateRect(&focus, 1, 1);
        IntersectRect(&focus, &focus, &r);
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HWND h, HDC dc, RECT r, bool enabled) {
    HBRUSH brush = ParentColors(h, WM_CTLCOLORSTATIC, dc);
    const std::string text = WindowText(h);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT frame = r;
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty()) return;
    RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    DrawTextA(dc, text.c_str(), int(text.size()), &label, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
    label.right = std::min(label.right + 2, r.right - 6);
    label.left -= 2;
    FillRect(dc, &label, brush);
    label.left += 2;
    DrawControlText(dc, text, label, DT_SINGLELINE | DT_LEFT, enabled);
}

void PaintOwnerDrawn(HWND h, HDC dc, RECT r, LONG_PTR state, bool enabled, UINT action) {
    FillRect(dc, &r, ParentColors(h, WM_CTLCOLORBTN, dc));
    DRAWITEMSTRUCT dis{ODT_BUTTON, UINT(GetDlgCtrlID(h)), 0, action, 0, h, dc, r, 0};
    if (state & BST_PUSHED) dis.itemState |= ODS_SELECTED;
    if (state & BST_FOCUS) dis.itemState |= ODS_FOCUS;
    if (!enabled) dis.itemState |= ODS_DISABLED;
    if (HWND parent = GetParent(h)) SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND h, HDC dc) {
    RECT r{};
    GetClientRect(h, &r);
    const DWORD style = StyleOf(h);
    const DWORD type = style & BS_TYPEMASK;
    const LONG_PTR state = StateOf(h);
    const bool enabled = IsWindowEnabled(h) != FALSE;
    FontSelection font(dc, ControlFont(h));
    if (type == BS_OWNERDRAW) PaintOwnerDrawn(h, dc, r, state, enabled, ODA_DRAWENTIRE);
    else if (type == BS_GROUPBOX) PaintGroupBox(h, dc, r, enabled);
    else if (IsPushKind(type) || (style & BS_PUSHLIKE)) PaintPushButton(h, dc, r, style, state, enabled);
    else PaintCheckButton(h, dc, r, style, state, enabled);
}

// ---- Messages -------------------------------------------------------------------------------------------------

LRESULT DialogCode(DWORD type) {
    switch (type) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT SetCheck(HWND h, WPARAM wParam) {
    const DWORD type = TypeOf(h);
    if (!IsCheckKind(type) && !IsRadioKind(type)) return 0;
    const LONG_PTR check = std::min<LONG_PTR>(LONG_PTR(wParam & 3), MaxCheck(type));
    // A checked radio button is its group's tab stop.
    if (IsRadioKind(type)) {
        const DWORD style = StyleOf(h);
        SetWindowLongA(h, GWL_STYLE, LONG(check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP)));
    }
    ChangeState(h, check, CheckBits & ~check);
    return 0;
}

void ButtonDown(HWND h, bool doubleClick) {
    const DWORD style = StyleOf(h);
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) return;
    if (doubleClick && ((style & BS_NOTIFY) || type == BS_OWNERDRAW || IsRadioKind(type))) {
        Notify(h, BN_DOUBLECLICKED);
        return;
    }
    SetCapture(h);
    if (GetFocus() != h) SetFocus(h);
    if (GetCapture() == h) ChangeState(h, MouseDown | BST_PUSHED, 0);
}

void MouseMove(HWND h, LPARAM lParam) {
    if (!(StateOf(h) & MouseDown)) return;
    RECT r{};
    GetClientRect(h, &r);
    if (PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) ChangeState(h, BST_PUSHED, 0);
    else ChangeState(h, 0, BST_PUSHED);
}

void ButtonUp(HWND h, LPARAM lParam) {
    if (!(StateOf(h) & MouseDown)) return;
    RECT r{};
    GetClientRect(h, &r);
    const bool inside = PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
    ChangeState(h, 0, MouseDown | BST_PUSHED);
    if (GetCapture() == h) ReleaseCapture();
    if (inside) Click(h);
}

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintMessage(h, msg, wParam, &Paint);
    case WM_ERASEBKGND: return TRUE;  // painting fills everything
    case WM_NCHITTEST:
        if (TypeOf(h) == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProcA(h, msg, wParam, lParam);
    case WM_GETDLGCODE: return DialogCode(TypeOf(h));
    case WM_LBUTTONDOWN: ButtonDown(h, false); return 0;
    case WM_LBUTTONDBLCLK: ButtonDown(h, true); return 0;
    case WM_MOUSEMOVE: MouseMove(h, lParam); return 0;
    case WM_LBUTTONUP: ButtonUp(h, lParam); return 0;
    case WM_CAPTURECHANGED:
        if ((StateOf(h) & MouseDown) && reinterpret_cast<HWND>(lParam) != h) ChangeState(h, 0, MouseDown | BST_PUSHED);
        return 0;
    case WM_KEYDOWN:
        if (wParam != WPARAM(VK_SPACE)) return DefWindowProcA(h, msg, wParam, lParam);  // F1 asks for help
        if (!(lParam & (LPARAM(1) << 30)) && !(StateOf(h) & MouseDown) && TypeOf(h) != BS_GROUPBOX)
            ChangeState(h, SpaceDown | BST_PUSHED, 0);
        return 0;
    case WM_KEYUP:
        if (wParam != WPARAM(VK_SPACE)) return DefWindowProcA(h, msg, wParam, lParam);
        if (StateOf(h) & SpaceDown) {
            ChangeState(h, 0, SpaceDown | BST_PUSHED);
            Click(h);
        }
        return 0;
    case WM_SETFOCUS:
        ChangeState(h, BST_FOCUS, 0);
        // In a dialog, the focused push button is the default one (also when a click gave it the focus).
        if (IsPushKind(TypeOf(h))) DefaultButtonFollowsFocus(GetParent(h), h);
        if (StyleOf(h) & BS_NOTIFY) Notify(h, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        CancelPress(h);
        ChangeState(h, 0, BST_FOCUS);
        if (IsPushKind(TypeOf(h))) DefaultButtonFollowsFocus(GetParent(h), reinterpret_cast<HWND>(wParam));
        if (StyleOf(h) & BS_NOTIFY) Notify(h, BN_KILLFOCUS);
        return 0;
    case WM_CANCELMODE:
        CancelPress(h);
        return DefWindowProcA(h, msg, wParam, lParam);
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(h, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcA(h, msg, wParam, lParam);
        InvalidateRect(h, nullptr, FALSE);
        return r;
    }
    case BM_GETCHECK: {
        const DWORD type = TypeOf(h);
        return IsCheckKind(type) || IsRadioKind(type) ? StateOf(h) & CheckBits : 0;
    }
    case BM_SETCHECK: return SetCheck(h, wParam);
    case BM_GETSTATE: return StateOf(h) & (CheckBits | BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE:
        if (wParam) ChangeState(h, BST_PUSHED, 0);
        else ChangeState(h, 0, BST_PUSHED);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = StyleOf(h);
        SetWindowLongA(h, GWL_STYLE, LONG((style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK)));
        if (LOWORD(lParam)) InvalidateRect(h, nullptr, FALSE);
        return 0;
    }
    case BM_CLICK:
        // As a press and release by the user: a disabled button and a group box are not clicked.
        if (!IsWindowEnabled(h) || TypeOf(h) == BS_GROUPBOX) return 0;
        if (GetFocus() != h) SetFocus(h);
        Click(h);
        return 0;
    default: return DefWindowProcA(h, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass() { RegisterControlClass("Button", &ButtonProc); }

}  // namespace kxp::controls
