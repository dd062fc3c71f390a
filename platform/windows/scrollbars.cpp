// The scroll bars of a window (WS_HSCROLL, WS_VSCROLL): their values, their geometry in the non-client
// area, and the mouse on them. A press on an arrow or the track sends a WM_HSCROLL/WM_VSCROLL line or
// page request, repeated while the button is held, dragging the thumb sends SB_THUMBTRACK for each move and SB_THUMBPOSITION
// at the release, and SB_ENDSCROLL ends every gesture. As with Windows the application moves the position
// itself (SetScrollPos) in answer.

#include "platform/windows/user.h"
#include "platform/windows/capture_scope.h"
#include "platform/windows/nonclient.h"
#include "platform/windows/scrollbars.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <algorithm>

namespace kxp {
namespace {

DWORD StyleOf(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

int MaxPos(const ScrollBarState& s) {
    const int page = s.page ? int(s.page) - 1 : 0;
    return std::max(s.min, s.max - page);
}

// Whether the range leaves anything to scroll.
bool Scrollable(const ScrollBarState& s) { return s.max > s.min && (s.page == 0 || int(s.page) <= s.max - s.min); }

void Reframe(HWND hwnd) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowBar(Window* w, int bar, bool show) {
    const DWORD style = StyleOf(bar);
    if (bool(w->style & style) == show) return;
    if (show) w->style |= style;
    else w->style &= ~style;
    Reframe(w->handle);
}

inline constexpr DWORD RepeatDelay = 400;     // before the first repetition
inline constexpr DWORD RepeatInterval = 50;   // between repetitions

// Sends the request, then again while the button stays down: the first repetition after RepeatDelay,
// then every RepeatInterval, on the clock (virtual time jumps straight to them when nothing else happens).
void RepeatWhileHeld(HWND hwnd, UINT msg, WORD request) {
    SendMessageA(hwnd, msg, MAKEWPARAM(request, 0), 0);
    if (!IsWindow(hwnd)) return;
    const CaptureScope capture(hwnd);
    ULONGLONG next = GetTickCount64() + RepeatDelay;
    for (;;) {
        MSG m;
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(int(m.wParam));
                break;
            }
            if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) break;
            if (m.message != WM_MOUSEMOVE && m.message != WM_NCMOUSEMOVE) DispatchMessageA(&m);
            if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
            continue;
        }
        const ULONGLONG now = GetTickCount64();
        if (now < next) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(next - now), QS_ALLINPUT);
            continue;
        }
        SendMessageA(hwnd, msg, MAKEWPARAM(request, 0), 0);
        if (!IsWindow(hwnd)) return;
        next = GetTickCount64() + RepeatInterval;
    }
}

// Drags the thumb until the button is released: SB_THUMBTRACK for each move, SB_THUMBPOSITION at the end.
void DragThumb(HWND hwnd, int bar, POINT start, const ScrollBarGeometry& g) {
    const bool vertical = bar == SB_VERT;
    const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
    const int grab = vertical ? start.y - g.thumb.top : start.x - g.thumb.left;
    const int trackStart = vertical ? g.first.bottom : g.first.right;
    const CaptureScope capture(hwnd);
    MSG m;
    for (;;) {
        if (GetMessageA(&m, nullptr, 0, 0) <= 0) {
            if (m.message == WM_QUIT) PostQuitMessage(int(m.wParam));
            return;
        }
        Window* w = Live(hwnd);
        if (!w) return;
        if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
            const int along = (vertical ? m.pt.y : m.pt.x) - trackStart - grab;
            const int pos = PositionFromThumb(w, bar, along);
            w->scroll[bar].trackPos = pos;
            const WORD code = m.message == WM_LBUTTONUP ? SB_THUMBPOSITION : SB_THUMBTRACK;
            SendMessageA(hwnd, msg, MAKEWPARAM(code, WORD(pos)), 0);
            if (m.message == WM_LBUTTONUP) return;
            continue;
        }
        DispatchMessageA(&m);
        if (GetCapture() != hwnd) return;
    }
}

}  // namespace

ScrollBarGeometry ScrollGeometry(const Window* w, int bar) {
    ScrollBarGeometry g;
    const NonClientLayout l = LayoutNonClient(w);
    g.bar = bar == SB_VERT ? l.vscroll : l.hscroll;
    const bool vertical = bar == SB_VERT;
    const int length = vertical ? g.bar.bottom - g.bar.top : g.bar.right - g.bar.left;
    const int thickness = vertical ? g.bar.right - g.bar.left : g.bar.bottom - g.bar.top;
    if (length <= 0 || thickness <= 0) return g;
    const int arrow = std::min(thickness, length / 2);
    g.first = g.bar;
    g.last = g.bar;
    if (vertical) {
        g.first.bottom = g.first.top + arrow;
        g.last.top = g.last.bottom - arrow;
    } else {
        g.first.right = g.first.left + arrow;
        g.last.left = g.last.right - arrow;
    }
    const ScrollBarState& s = w->scroll[bar];
    const int track = length - 2 * arrow;
    if (track <= 8 || !Scrollable(s)) return g;  // no room or nothing to scroll: no thumb
    const int range = s.max - s.min + 1;
    int thumb = s.page ? int(static_cast<long long>(track) * s.page / range) : thickness;
    thumb = std::clamp(thumb, 8, track);
    const int span = MaxPos(s) - s.min;
    const int offset = span > 0 ? int(static_cast<long long>(track - thumb) * (std::clamp(s.pos, s.min, MaxPos(s)) - s.min) / span) : 0;
    g.thumb = g.bar;
    if (vertical) {
        g.thumb.top = g.first.bottom + offset;
        g.thumb.bottom = g.thumb.top + thumb;
    } else {
        g.thumb.left = g.first.right + offset;
        g.thumb.right = g.thumb.left + thumb;
    }
    g.trackLength = track - thumb;
    return g;
}

int PositionFromThumb(const Window* w, int bar, int thumbOffset) {
    const ScrollBarState& s = w->scroll[bar];
    const ScrollBarGeometry g = ScrollGeometry(w, bar);
    if (g.trackLength <= 0) return s.min;
    const int span = MaxPos(s) - s.min;
    return s.min + int(static_cast<long long>(span) * std::clamp(thumbOffset, 0, g.trackLength) / g.trackLength);
}

void TrackScrollBar(HWND hwnd, int bar, POINT start) {
    Window* w = Live(hwnd);
    if (!w) return;
    const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    const ScrollBarGeometry g = ScrollGeometry(w, bar);
    const bool vertical = bar == SB_VERT;
    WORD request = 0xFFFF;
    if (PtInRect(&g.first, start)) request = SB_LINEUP;
    else if (PtInRect(&g.last, start)) request = SB_LINEDOWN;
    else if (PtInRect(&g.thumb, start)) request = SB_THUMBTRACK;
    else if (g.thumb.right > g.thumb.left)
        request = (vertical ? start.y < g.thumb.top : start.x < g.thumb.left) ? SB_PAGEUP : SB_PAGEDOWN;
    if (request == 0xFFFF) return;
    if (request != SB_THUMBTRACK) {
        RepeatWhileHeld(hwnd, msg, request);
        if (IsWindow(hwnd)) SendMessageA(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        return;
    }
    DragThumb(hwnd, bar, start, g);
    if (IsWindow(hwnd)) SendMessageA(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

}  // namespace kxp

using namespace kxp;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_SETSCROLLINFO, WPARAM(redraw), reinterpret_cast<LPARAM>(info)));
    Window* w = Checked(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    ScrollBarState& s = w->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        s.min = info->nMin;
        s.max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) s.page = std::min<UINT>(info->nPage, UINT(s.max - s.min + 1));
    if (info->fMask & SIF_POS) s.pos = info->nPos;
    s.pos = std::clamp(s.pos, s.min, MaxPos(s));
    s.set = true;
    const int pos = s.pos;
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        const bool scrollable = Scrollable(s);
        if (info->fMask & SIF_DISABLENOSCROLL) {
            s.disabledArrows = scrollable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
            ShowBar(w, bar, true);
        } else {
            ShowBar(w, bar, scrollable);
        }
    }
    if (redraw && (w = Live(hwnd))) RedrawFrameNow(hwnd);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (bar == SB_CTL) return BOOL(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    const Window* w = Checked(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    const ScrollBarState& s = w->scroll[bar];
    if (!s.set && !(w->style & StyleOf(bar))) return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s.page;
    if (info->fMask & SIF_POS) info->nPos = s.pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.trackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_SETPOS, WPARAM(pos), LPARAM(redraw)));
    Window* w = Checked(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    const int old = w->scroll[bar].pos;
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
    return Checked(hwnd) && (bar == SB_HORZ || bar == SB_VERT) ? (SetScrollInfo(hwnd, bar, &si, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    if (bar == SB_CTL) {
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
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    const DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0;
    if (!bits) return FALSE;
    const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style != w->style) {
        w->style = style;
        Reframe(hwnd);
    }
    return TRUE;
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
