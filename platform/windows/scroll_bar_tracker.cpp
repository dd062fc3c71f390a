// The modal mouse loop of every scroll bar. Re-entry: each notification may change the bar's values,
// destroy the window or take the capture away, so the loop reads the bar again after each one and ends
// when the window or its capture is gone.

#include "platform/windows/scroll_bar_tracker.h"

#include "platform/windows/capture_scope.h"
#include "platform/windows/user.h"

namespace kxp {
namespace {

bool IsMouseMove(UINT msg) { return msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE; }
bool IsRelease(UINT msg) { return msg == WM_LBUTTONUP || msg == WM_NCLBUTTONUP; }

WORD RequestFor(ScrollBarPart part) {
    switch (part) {
    case ScrollBarPart::FirstArrow: return SB_LINEUP;
    case ScrollBarPart::LastArrow: return SB_LINEDOWN;
    case ScrollBarPart::PageBefore: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

// Whether the pointer is over `part` of the bar as it is now.
bool Over(const ScrollBarHost& host, ScrollBarPart part, POINT p) {
    ScrollBarState s;
    ScrollBarGeometry g;
    return host.Read(s, g) && HitScrollBar(g, p) == part;
}

// An arrow or a page area: the request now, then repeated on the clock while the button stays down over
// the part. Returns false when the window went away.
bool RepeatWhileHeld(ScrollBarHost& host, ScrollBarPart part, POINT start) {
    const HWND hwnd = host.Handle();
    const WORD request = RequestFor(part);
    const CaptureScope capture(hwnd);
    host.Feedback(part, false, 0);
    host.Notify(request, 0);
    if (!IsWindow(hwnd)) return false;
    POINT pointer = start;
    bool over = true;
    ULONGLONG next = GetTickCount64() + ScrollRepeatDelay(GetDoubleClickTime());
    for (;;) {
        MSG m;
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(int(m.wParam));
                break;
            }
            if (IsRelease(m.message)) break;
            if (IsMouseMove(m.message)) {
                pointer = m.pt;
                const bool now = Over(host, part, pointer);
                if (now != over) host.Feedback(now ? part : ScrollBarPart::None, false, 0);
                over = now;
            } else {
                DispatchMessageA(&m);
            }
            if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
            continue;
        }
        const ULONGLONG now = GetTickCount64();
        if (now < next) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(next - now), QS_ALLINPUT);
            continue;
        }
        if (Over(host, part, pointer)) {
            host.Notify(request, 0);
            if (!IsWindow(hwnd)) return false;
        }
        over = Over(host, part, pointer);
        host.Feedback(over ? part : ScrollBarPart::None, false, 0);
        next = GetTickCount64() + ScrollRepeatInterval(GetDoubleClickTime());
    }
    return IsWindow(hwnd) != FALSE;
}

// The thumb: SB_THUMBTRACK whenever the dragged position changes, SB_THUMBPOSITION at the release.
// Returns false when the window went away.
bool DragThumb(ScrollBarHost& host, POINT start) {
    const HWND hwnd = host.Handle();
    ScrollBarState s;
    ScrollBarGeometry g;
    if (!host.Read(s, g)) return false;
    // Where on the thumb it was grabbed, and where the track begins: the thumb keeps that offset.
    const int grab = g.vertical ? start.y - g.thumb.top : start.x - g.thumb.left;
    const int trackStart = g.vertical ? g.first.bottom : g.first.right;
    int last = s.pos;
    const CaptureScope capture(hwnd);
    host.Feedback(ScrollBarPart::Thumb, true, last);
    for (;;) {
        MSG m;
        if (GetMessageA(&m, nullptr, 0, 0) <= 0) {
            if (m.message == WM_QUIT) PostQuitMessage(int(m.wParam));
            break;
        }
        if (!IsWindow(hwnd)) return false;
        if (IsMouseMove(m.message) || IsRelease(m.message)) {
            if (!host.Read(s, g)) return false;
            const int along = (g.vertical ? m.pt.y : m.pt.x) - trackStart - grab;
            const int pos = PositionFromThumb(g, s, along);
            if (IsRelease(m.message)) {
                host.Feedback(ScrollBarPart::Thumb, true, pos);
                host.Notify(SB_THUMBPOSITION, WORD(pos));
                break;
            }
            if (pos != last) {
                last = pos;
                host.Feedback(ScrollBarPart::Thumb, true, pos);
                host.Notify(SB_THUMBTRACK, WORD(pos));
                if (!IsWindow(hwnd)) return false;
            }
            continue;
        }
        DispatchMessageA(&m);
        if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
    }
    return IsWindow(hwnd) != FALSE;
}

// Clears the pressed look however the gesture ends.
class FeedbackReset {
public:
    explicit FeedbackReset(ScrollBarHost& host) : host_(host) {}
    ~FeedbackReset() {
        if (IsWindow(host_.Handle())) host_.Feedback(ScrollBarPart::None, false, 0, false);
    }
    FeedbackReset(const FeedbackReset&) = delete;
    FeedbackReset& operator=(const FeedbackReset&) = delete;

private:
    ScrollBarHost& host_;
};

}  // namespace

void TrackScrollBarPress(ScrollBarHost& host, POINT start) {
    ScrollBarState s;
    ScrollBarGeometry g;
    if (!host.Read(s, g)) return;
    const ScrollBarPart part = HitScrollBar(g, start);
    if (part == ScrollBarPart::None) return;
    if ((part == ScrollBarPart::FirstArrow && (s.disabledArrows & ESB_DISABLE_LTUP)) ||
        (part == ScrollBarPart::LastArrow && (s.disabledArrows & ESB_DISABLE_RTDN)))
        return;
    bool alive = false;
    {
        const FeedbackReset reset(host);
        alive = part == ScrollBarPart::Thumb ? DragThumb(host, start) : RepeatWhileHeld(host, part, start);
    }
    if (alive && IsWindow(host.Handle())) host.Notify(SB_ENDSCROLL, 0);
}

}  // namespace kxp
