// The scroll bars of a window (WS_HSCROLL, WS_VSCROLL): their values, their place in the non-client area,
// their painting and the mouse on them, on the pieces every scroll bar shares (values, layout, painter,
// tracking loop). A window's bar tells the window itself: WM_HSCROLL/WM_VSCROLL with lParam 0.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/nonclient.h"
#include "platform/windows/scroll_bar_painter.h"
#include "platform/windows/scroll_bar_tracker.h"
#include "platform/windows/scroll_bar_values.h"
#include "platform/windows/scrollbars.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

namespace kxp {
namespace {

// Everything other than SB_HORZ maps to WS_VSCROLL; callers check the bar value first.
DWORD StyleOf(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// A frame change with no move, size, z-order or activation, so the non-client area is laid out
// again after a scroll bar style bit changes.
void Reframe(HWND hwnd) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns early when the style bit already matches, so repeated SetScrollInfo calls do not re-lay
// the frame each time.
void ShowBar(Window* w, int bar, bool show) {
    const DWORD style = StyleOf(bar);
    if (bool(w->style & style) == show) return;
    if (show) w->style |= style;
    else w->style &= ~style;
    Reframe(w->handle);
}

// No thumb in a disabled window or when both arrows are disabled, which is what
// SIF_DISABLENOSCROLL sets on a bar with nothing to scroll.
bool ThumbShown(const Window* w, const ScrollBarState& s) {
    return !(w->style & WS_DISABLED) && s.disabledArrows != ESB_DISABLE_BOTH;
}

// The tracking loop on one of a window's own bars.
class WindowBarHost final : public ScrollBarHost {
public:
    // Keeps only the handle and the bar index, not the Window, because the loop's notifications
    // can destroy the window; each method looks it up again through Live.
    WindowBarHost(HWND hwnd, int bar) : hwnd_(hwnd), bar_(bar) {}
    HWND Handle() const override { return hwnd_; }
    bool Read(ScrollBarState& state, ScrollBarGeometry& geometry) const override {
        const Window* w = Live(hwnd_);
        if (!w) return false;
        state = w->scroll[bar_];
        geometry = ScrollGeometry(w, bar_);
        return true;
    }
    // The final `now` argument is not used: the frame is drawn directly in every case. trackPos is
    // only written while tracking; once tracking ends, ReadScrollInfo reports the position
    // instead.
    void Feedback(ScrollBarPart pressed, bool tracking, int trackPos, bool) override {
        Window* w = Live(hwnd_);
        if (!w) return;
        ScrollBarState& s = w->scroll[bar_];
        s.pressedPart = int(pressed);
        s.tracking = tracking;
        if (tracking) s.trackPos = trackPos;
        RedrawFrameNow(hwnd_);  // draws directly, without messages
    }
    // The position travels in the high word of wParam, so it is limited to 16 bits; lParam 0 marks
    // the message as coming from the window's own bar.
    void Notify(WORD request, WORD pos) override {
        SendMessageA(hwnd_, bar_ == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(request, pos), 0);
    }

private:
    HWND hwnd_;
    int bar_;
};

}  // namespace

// The rectangle comes from the whole non-client layout, so the bar follows the frame, caption,
// menu and the other bar. The thumb depends on the disabled state through ThumbShown.
ScrollBarGeometry ScrollGeometry(const Window* w, int bar) {
    const NonClientLayout l = LayoutNonClient(w);
    const ScrollBarState& s = w->scroll[bar];
    return LayoutScrollBar(bar == SB_VERT ? l.vscroll : l.hscroll, bar == SB_VERT, s, ThumbShown(w, s));
}

void PaintWindowScrollBar(HDC dc, const Window* w, int bar, POINT origin) {
    ScrollBarGeometry g = ScrollGeometry(w, bar);
    // The geometry is in screen coordinates; subtracting the window's origin moves every part into
    // the window DC's coordinates. For example, a bar at screen x 300 in a window whose left edge
    // is at 100 is drawn at x 200.
    for (RECT* r : {&g.bar, &g.first, &g.last, &g.thumb}) OffsetRect(r, -origin.x, -origin.y);
    const ScrollBarState& s = w->scroll[bar];
    ScrollBarLook look;
    look.disabledArrows = s.disabledArrows;
    look.enabled = !(w->style & WS_DISABLED);
    // The pressed part is stored as an int by WindowBarHost::Feedback and turned back into the
    // enum here.
    look.pressed = ScrollBarPart(s.pressedPart);
    PaintScrollBar(dc, g, look);
}

// A handle that is not live returns at once. Otherwise the host lives on this stack frame for the
// whole modal loop.
void TrackScrollBar(HWND hwnd, int bar, POINT start) {
    if (!Live(hwnd)) return;
    WindowBarHost host(hwnd, bar);
    TrackScrollBarPress(host, start);
}

}  // namespace kxp

using namespace kxp;

// For SB_CTL the handle is the control itself, and the request is forwarded as SBM_SETSCROLLINFO.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_SETSCROLLINFO, WPARAM(redraw), reinterpret_cast<LPARAM>(info)));
    Window* w = Checked(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    ScrollBarState& s = w->scroll[bar];
    const ScrollInfoResult r = ApplyScrollInfo(s, *info);
    if (!r.valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The position is read before ShowBar and the redraw, which can run the window's procedure.
    // The value returned is the one just applied and clamped.
    const int pos = s.pos;
    // Only a range or page change shows or hides the bar. It is shown when something is left to
    // scroll or SIF_DISABLENOSCROLL asks for it (then disabled), and hidden otherwise.
    if (r.rangeOrPage) ShowBar(w, bar, r.scrollable || (info->fMask & SIF_DISABLENOSCROLL));
    // Live is checked again because the frame change in ShowBar runs the procedure, which may
    // destroy the window.
    if (redraw && (w = Live(hwnd))) RedrawFrameNow(hwnd);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (bar == SB_CTL) return BOOL(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    const Window* w = Checked(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    const ScrollBarState& s = w->scroll[bar];
    // A bar that was never set and has no style bit has nothing to report; once set, its values
    // stay readable even while hidden.
    if (!s.set && !(w->style & StyleOf(bar))) return FALSE;
    return ReadScrollInfo(s, *info) ? TRUE : FALSE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_SETPOS, WPARAM(pos), LPARAM(redraw)));
    Window* w = Checked(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    const int old = w->scroll[bar].pos;
    // Goes through SetScrollInfo so the new position is clamped by the same rules; the old value
    // is read first because that is what the caller gets back.
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_GETPOS, 0, 0));
    const Window* w = Checked(hwnd);
    return w && (bar == SB_HORZ || bar == SB_VERT) ? w->scroll[bar].pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    if (bar == SB_CTL) return BOOL(SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(min), LPARAM(max)));
    SCROLLINFO si{sizeof si, SIF_RANGE, min, max, 0, 0, 0};
    // The comma expression drops SetScrollInfo's position, so a live window and a valid bar give
    // TRUE.
    return Checked(hwnd) && (bar == SB_HORZ || bar == SB_VERT) ? (SetScrollInfo(hwnd, bar, &si, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    if (bar == SB_CTL) {
        // For a control the result is TRUE whatever the message does with the two pointers.
        SendMessageA(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(min), reinterpret_cast<LPARAM>(max));
        return TRUE;
    }
    const Window* w = Checked(hwnd);
    if (!w || !min || !max || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    *min = w->scroll[bar].min;
    *max = w->scroll[bar].max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    // For SB_CTL the control's window as a whole is shown or hidden.
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    // SB_BOTH sets or clears both bits in one step; any other value gives no bits and FALSE.
    const DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0;
    if (!bits) return FALSE;
    const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style != w->style) {
        w->style = style;
        Reframe(hwnd);
    }
    return TRUE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info) {
    // OBJID_CLIENT asks a SCROLLBAR control about itself, so the request is forwarded to it.
    if (object == OBJID_CLIENT) return BOOL(SendMessageA(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(info)));
    const Window* w = Checked(hwnd);
    if (!w) return FALSE;
    if (!info || (object != OBJID_HSCROLL && object != OBJID_VSCROLL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int bar = object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
    // Visibility is the style bit alone; the geometry is still computed for a hidden bar.
    const bool shown = (w->style & StyleOf(bar)) != 0;
    return DescribeScrollBar(ScrollGeometry(w, bar), w->scroll[bar], shown, !(w->style & WS_DISABLED), *info);
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    if (bar == UINT(SB_CTL)) return BOOL(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    for (int b : {SB_HORZ, SB_VERT})
        if (bar == UINT(SB_BOTH) || bar == UINT(b)) w->scroll[b].disabledArrows = arrows & ESB_DISABLE_BOTH;
    RedrawFrameNow(hwnd);
    return TRUE;
}
