// The SCROLLBAR control: a horizontal or vertical scroll bar as a child window of its own, or a size box
// (SBS_SIZEBOX, SBS_SIZEGRIP) that sizes its top-level window.
//
// Concept: the control keeps its values in its window-extra bytes as the same record a window keeps for
// its own bars (ScrollBarState), and lays out, paints and tracks the mouse with the same pieces
// (scroll_bar_layout, scroll_bar_painter, scroll_bar_tracker). What differs from a window's bar: it asks
// the parent for its track brush (WM_CTLCOLORSCROLLBAR), it tells the parent (WM_HSCROLL/WM_VSCROLL with
// lParam = the control), it is never hidden by its range, it takes the keyboard when it has the focus
// (each key a request followed by SB_ENDSCROLL), and a focused bar shows a focus rectangle in its thumb.
//
// Re-entry: the parent's handler of each notification may change the values or destroy the control, so
// the control's record is looked up again (State) after every message it sends.

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/windows/scroll_bar_painter.h"
#include "platform/windows/scroll_bar_tracker.h"
#include "platform/windows/scroll_bar_values.h"
#include "platform/windows/user.h"
#include "platform/windows/window.h"
#include "platform/windows/window_manager.h"

#include <new>

namespace kxp::controls {
namespace {

DWORD StyleOf(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }
bool IsSizeBox(DWORD style) { return (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }
bool IsVertical(HWND h) { return (StyleOf(h) & SBS_VERT) != 0; }

// The control's values, in its window-extra bytes (placed there at WM_NCCREATE); null for a dead handle.
ScrollBarState* State(HWND h) {
    Window* w = Live(h);
    if (!w || w->extra.size() < sizeof(ScrollBarState)) return nullptr;
    return std::launder(reinterpret_cast<ScrollBarState*>(w->extra.data()));
}

bool ThumbShown(HWND h, const ScrollBarState& s) {
    return IsWindowEnabled(h) && s.disabledArrows != ESB_DISABLE_BOTH;
}

// The bar's geometry in client coordinates, or in screen coordinates for the tracking loop.
ScrollBarGeometry Geometry(HWND h, const ScrollBarState& s, bool screen) {
    RECT r{};
    GetClientRect(h, &r);
    if (screen) MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return LayoutScrollBar(r, IsVertical(h), s, ThumbShown(h, s));
}

void Notify(HWND h, WORD request, WORD pos) {
    if (HWND parent = GetParent(h))
        SendMessageA(parent, IsVertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(request, pos), reinterpret_cast<LPARAM>(h));
}

void Redraw(HWND h, bool now) {
    InvalidateRect(h, nullptr, FALSE);
    if (now) UpdateWindow(h);
}

// The tracking loop on the control.
class ControlHost final : public ScrollBarHost {
public:
    explicit ControlHost(HWND h) : h_(h) {}
    HWND Handle() const override { return h_; }
    bool Read(ScrollBarState& state, ScrollBarGeometry& geometry) const override {
        const ScrollBarState* s = State(h_);
        if (!s) return false;
        state = *s;
        geometry = Geometry(h_, state, true);
        return true;
    }
    void Feedback(ScrollBarPart pressed, bool tracking, int trackPos, bool now) override {
        ScrollBarState* s = State(h_);
        if (!s) return;
        s->pressedPart = int(pressed);
        s->tracking = tracking;
        if (tracking) s->trackPos = trackPos;
        Redraw(h_, now);
    }
    void Notify(WORD request, WORD pos) override { controls::Notify(h_, request, pos); }

private:
    HWND h_;
};

// ---- Painting -------------------------------------------------------------------------------------------------

void Paint(HWND h, HDC dc) {
    RECT r{};
    GetClientRect(h, &r);
    const DWORD style = StyleOf(h);
    if (IsSizeBox(style)) {
        if (style & SBS_SIZEGRIP) DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        else FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
        return;
    }
    const ScrollBarState* s = State(h);
    if (!s) return;
    const ScrollBarState state = *s;
    ScrollBarLook look;
    look.track = ParentColors(h, WM_CTLCOLORSCROLLBAR, dc);
    look.disabledArrows = state.disabledArrows;
    look.enabled = IsWindowEnabled(h) != FALSE;
    look.pressed = ScrollBarPart(state.pressedPart);
    look.focused = GetFocus() == h;
    PaintScrollBar(dc, Geometry(h, state, false), look);
}

// ---- Creation -------------------------------------------------------------------------------------------------

// The alignment styles give the bar (or the size box) the system's thickness at one edge of the
// rectangle it was created with.
void Align(HWND h, const CREATESTRUCTA& cs) {
    const DWORD style = DWORD(cs.style);
    const int cxv = GetSystemMetrics(SM_CXVSCROLL);
    const int cyh = GetSystemMetrics(SM_CYHSCROLL);
    const bool first = (style & SBS_TOPALIGN) != 0;   // top, left, or top-left for a size box
    const bool last = (style & SBS_BOTTOMALIGN) != 0;  // bottom, right, or bottom-right
    if (!first && !last) return;
    RECT r{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    if (IsSizeBox(style)) {
        r = first ? RECT{cs.x, cs.y, cs.x + cxv, cs.y + cyh} : RECT{r.right - cxv, r.bottom - cyh, r.right, r.bottom};
    } else if (style & SBS_VERT) {
        if (first) r.right = r.left + cxv;
        else r.left = r.right - cxv;
    } else {
        if (first) r.bottom = r.top + cyh;
        else r.top = r.bottom - cyh;
    }
    MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

// ---- Input ----------------------------------------------------------------------------------------------------

// The top-level window a size box sizes, when it can be sized now.
HWND SizedWindow(HWND h) {
    HWND top = GetAncestor(h, GA_ROOT);
    if (!top || top == h) return nullptr;
    const DWORD style = StyleOf(top);
    return (style & WS_THICKFRAME) && !(style & (WS_MAXIMIZE | WS_MINIMIZE)) ? top : nullptr;
}

void OnButtonDown(HWND h, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(h, &p);
    if (IsSizeBox(StyleOf(h))) {
        if (HWND top = SizedWindow(h))
            SendMessageA(top, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, MAKELPARAM(WORD(p.x), WORD(p.y)));
        return;
    }
    if ((StyleOf(h) & WS_TABSTOP) && GetFocus() != h) {
        SetFocus(h);
        if (!IsWindow(h)) return;
    }
    ControlHost host(h);
    TrackScrollBarPress(host, p);
}

// The request of a key, or -1: the arrows step a line, Page Up and Page Down a page, Home and End go to
// the ends, whatever the bar's direction.
int RequestForKey(WPARAM key) {
    switch (key) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

void OnKeyDown(HWND h, WPARAM key) {
    const int request = RequestForKey(key);
    if (request < 0 || IsSizeBox(StyleOf(h))) return;
    Notify(h, WORD(request), 0);
    if (IsWindow(h)) Notify(h, SB_ENDSCROLL, 0);
}

// ---- Values ---------------------------------------------------------------------------------------------------

// Applies `info` and repaints when asked; answers the new position, or 0 for a bad record.
LRESULT SetInfo(HWND h, const SCROLLINFO& info, bool redraw) {
    ScrollBarState* s = State(h);
    if (!s || !ApplyScrollInfo(*s, info).valid) return 0;
    const int pos = s->pos;
    if (redraw) Redraw(h, true);
    return pos;
}

LRESULT SetRange(HWND h, int min, int max, bool redraw) {
    const ScrollBarState* s = State(h);
    if (!s) return 0;
    const int old = s->pos;
    SCROLLINFO si{sizeof si, SIF_RANGE, min, max, 0, 0, 0};
    const LRESULT pos = SetInfo(h, si, redraw);
    return pos != old ? old : 0;  // the previous position when the range moved it
}

LRESULT EnableArrows(HWND h, UINT arrows) {
    ScrollBarState* s = State(h);
    if (!s || s->disabledArrows == (arrows & ESB_DISABLE_BOTH)) return FALSE;
    s->disabledArrows = arrows & ESB_DISABLE_BOTH;
    Redraw(h, true);
    return TRUE;
}

LRESULT DescribeBar(HWND h, SCROLLBARINFO* info) {
    const ScrollBarState* s = State(h);
    if (!s || !info) return FALSE;
    const ScrollBarState state = *s;
    return DescribeScrollBar(Geometry(h, state, true), state, IsWindowVisible(h) != FALSE, IsWindowEnabled(h) != FALSE, *info);
}

LRESULT ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        if (Window* w = Live(h); w && w->extra.size() >= sizeof(ScrollBarState)) new (w->extra.data()) ScrollBarState{};
        return DefWindowProcA(h, msg, wParam, lParam);
    case WM_CREATE:
        if (lParam) Align(h, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintMessage(h, msg, wParam, &Paint);
    case WM_ERASEBKGND: return TRUE;  // the painting covers the whole client area
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(h, lParam); return 0;
    case WM_SETCURSOR:
        if (IsSizeBox(StyleOf(h)) && SizedWindow(h)) {
            SetCursor(SystemCursor(IDC_SIZENWSE));
            return TRUE;
        }
        return DefWindowProcA(h, msg, wParam, lParam);
    case WM_KEYDOWN: OnKeyDown(h, wParam); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_STYLECHANGED: Redraw(h, false); return 0;
    case SBM_SETPOS: {
        const ScrollBarState* s = State(h);
        if (!s) return 0;
        const int old = s->pos;
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, int(wParam), 0};
        SetInfo(h, si, lParam != 0);
        return old;
    }
    case SBM_GETPOS: {
        const ScrollBarState* s = State(h);
        return s ? s->pos : 0;
    }
    case SBM_SETRANGE: return SetRange(h, int(wParam), int(lParam), false);
    case SBM_SETRANGEREDRAW: return SetRange(h, int(wParam), int(lParam), true);
    case SBM_GETRANGE: {
        const ScrollBarState* s = State(h);
        if (!s) return 0;
        if (auto* min = reinterpret_cast<int*>(wParam)) *min = s->min;
        if (auto* max = reinterpret_cast<int*>(lParam)) *max = s->max;
        return 0;
    }
    case SBM_ENABLE_ARROWS: return EnableArrows(h, UINT(wParam));
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        return info ? SetInfo(h, *info, wParam != 0) : 0;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        const ScrollBarState* s = State(h);
        return info && s && ReadScrollInfo(*s, *info) ? TRUE : FALSE;
    }
    case SBM_GETSCROLLBARINFO: return DescribeBar(h, reinterpret_cast<SCROLLBARINFO*>(lParam));
    default: return DefWindowProcA(h, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &ScrollBarProc;
    wc.cbWndExtra = int(sizeof(ScrollBarState));
    wc.hCursor = SystemCursor(IDC_ARROW);
    wc.lpszClassName = "ScrollBar";
    RegisterSystemClass(wc);
}

}  // namespace kxp::controls
