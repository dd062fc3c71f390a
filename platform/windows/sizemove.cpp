// The modal loops of the non-client area: moving and sizing a window with the mouse, and pressing a
// caption button. Each is a nested message loop on the window's thread that ends when the button is
// released, Escape is pressed or the capture is lost; a procedure that throws leaves the loop with the
// capture released.
//
// Moving or sizing, in order: WM_ENTERSIZEMOVE; for each pointer move WM_SIZING (or WM_MOVING) with the
// proposed rectangle, which the procedure may change, then the size limits of WM_GETMINMAXINFO, then
// SetWindowPos (WM_WINDOWPOSCHANGING with a WINDOWPOS the procedure may change); WM_EXITSIZEMOVE last.

#include "platform/windows/user.h"
#include "platform/windows/capture_scope.h"
#include "platform/windows/nonclient.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <algorithm>

namespace kxp {
namespace {

enum class LoopEvent { Moved, Done, Cancelled, Other };

// Waits for the next message of the loop; dispatches everything that is not the loop's own.
LoopEvent NextEvent(HWND hwnd, POINT& screen) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
        PostQuitMessage(int(msg.wParam));  // the outer loop must see WM_QUIT too
        return LoopEvent::Cancelled;
    }
    if (got < 0 || !IsWindow(hwnd)) return LoopEvent::Cancelled;
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        screen = msg.pt;
        return msg.message == WM_LBUTTONUP ? LoopEvent::Done : LoopEvent::Moved;
    case WM_KEYDOWN:
        if (msg.wParam == WPARAM(VK_ESCAPE)) return LoopEvent::Cancelled;
        if (msg.wParam == WPARAM(VK_RETURN)) return LoopEvent::Done;
        return LoopEvent::Other;
    default:
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        return GetCapture() == hwnd ? LoopEvent::Other : LoopEvent::Cancelled;
    }
}

RECT ParentRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    if (const HWND parent = GetAncestor(hwnd, GA_PARENT); parent && parent != GetDesktopWindow())
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void ApplyEdges(RECT& r, const RECT& start, WPARAM edge, int dx, int dy) {
    r = start;
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r.left += dx;
    if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT) r.right += dx;
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) r.top += dy;
    if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT) r.bottom += dy;
}

void Limit(RECT& r, const MINMAXINFO& mmi, WPARAM edge) {
    const int minW = mmi.ptMinTrackSize.x, minH = mmi.ptMinTrackSize.y;
    const int maxW = std::max(minW, int(mmi.ptMaxTrackSize.x)), maxH = std::max(minH, int(mmi.ptMaxTrackSize.y));
    const int w = std::clamp<int>(r.right - r.left, minW, maxW);
    const int h = std::clamp<int>(r.bottom - r.top, minH, maxH);
    const bool fromLeft = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool fromTop = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    if (fromLeft) r.left = r.right - w;
    else r.right = r.left + w;
    if (fromTop) r.top = r.bottom - h;
    else r.bottom = r.top + h;
}

}  // namespace

void RunSizeMoveLoop(HWND hwnd, WPARAM command, POINT start) {
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    const WPARAM edge = command & 0x000F;
    if (sizing && (edge == 0 || edge > WMSZ_BOTTOMRIGHT)) return;  // keyboard sizing is not offered
    const RECT original = ParentRect(hwnd);
    CaptureScope capture(hwnd);
    SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    bool cancelled = false;
    for (;;) {
        POINT p = start;
        const LoopEvent e = NextEvent(hwnd, p);
        if (e == LoopEvent::Cancelled) {
            cancelled = true;
            break;
        }
        if (e == LoopEvent::Other) continue;
        RECT r = original;
        if (sizing) {
            ApplyEdges(r, original, edge, p.x - start.x, p.y - start.y);
            SendMessageA(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
            if (!IsWindow(hwnd)) return;
            Limit(r, QueryMinMaxInfo(hwnd), edge);
        } else {
            OffsetRect(&r, p.x - start.x, p.y - start.y);
            SendMessageA(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
        }
        if (!IsWindow(hwnd)) return;
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
        if (e == LoopEvent::Done) break;
    }
    if (!IsWindow(hwnd)) return;
    if (cancelled)
        SetWindowPos(hwnd, nullptr, original.left, original.top, original.right - original.left,
                     original.bottom - original.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (IsWindow(hwnd)) SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

bool TrackCaptionButton(HWND hwnd, LRESULT hit) {
    CaptureScope capture(hwnd);
    for (;;) {
        POINT p{};
        const LoopEvent e = NextEvent(hwnd, p);
        if (e == LoopEvent::Cancelled) return false;
        if (e != LoopEvent::Done) continue;
        const Window* w = Live(hwnd);
        return w && NonClientHitTest(w, p) == hit;
    }
}

}  // namespace kxp
