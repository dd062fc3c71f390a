// Positioning: SetWindowPos and what is built on it (MoveWindow, deferred positioning, ShowWindow with
// minimizing and maximizing, placements), the non-client geometry, styles, and coordinate mapping.
//
// SetWindowPos, in order:
//  1. drops redundant flags (same size, same place, already visible, same z position);
//  2. WM_WINDOWPOSCHANGING with a WINDOWPOS the procedure may change;
//  3. WM_NCCALCSIZE when the size, the place or the frame changes;
//  4. applies the rectangles, the z-order and the visibility, and invalidates what was exposed;
//  5. hands activation on when the active window is hidden, or activates a shown top-level window;
//  6. WM_WINDOWPOSCHANGED, from which DefWindowProc sends WM_MOVE and WM_SIZE.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_access.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kxp {
namespace {

// Widths and heights are not clamped here and can be negative for an inverted rectangle;
// MoveWindowRecord clamps requested sizes itself before comparing them with these.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Both bits of WS_CAPTION must be set (it is WS_BORDER | WS_DLGFRAME), so a window with only a
// border or only a dialog frame has no caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Frame thickness of the classic style: a sizing frame, else a dialog frame, else a thin border.
int FrameThickness(DWORD style, DWORD exStyle) {
    // Only one frame kind counts: a sizing frame wins over a dialog frame, which wins over a thin
    // border. The horizontal metric is used for every side, so ComputeNonClient, QueryMinMaxInfo
    // and AdjustWindowRectEx all inflate or deflate by the same amount on each side.
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXSIZEFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXFIXEDFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// Unlike the frame kinds, the two edge styles add up: a window with both a client edge and a
// static edge gets SM_CXEDGE plus SM_CXBORDER on each side.
int EdgeThickness(DWORD exStyle) {
    int e = 0;
    if (exStyle & WS_EX_CLIENTEDGE) e += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) e += GetSystemMetrics(SM_CXBORDER);
    return e;
}

// Only non-child windows with a nonzero id count as having a menu bar; ComputeNonClient then takes
// MenuBarHeight off the top of the client area.
bool HasMenuBar(const Window* w) { return !w->IsChild() && w->id != 0; }

// Where a window goes in its parent's z-order. Returns false when nothing changes.
void ApplyZOrder(Window* w, HWND insertAfter) {
    // insertAfter is either a sibling handle or one of HWND_TOP, HWND_BOTTOM, HWND_TOPMOST and
    // HWND_NOTOPMOST. The topmost state is kept only for top-level windows, whose parent is the
    // desktop.
    Window* parent = w->parent;
    const bool topLevel = parent == Desktop();
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        // For a child, HWND_TOPMOST and HWND_NOTOPMOST just mean HWND_TOP. For a top-level window
        // they set or clear WS_EX_TOPMOST first, so RaiseTopLevel then places it at the top of its
        // new band.
        if (!topLevel) insertAfter = HWND_TOP;
        else if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
        else w->exStyle &= ~WS_EX_TOPMOST;
    }
    // Going to the bottom always drops a top-level window's topmost state, so it never stays
    // topmost while sitting below normal windows.
    if (insertAfter == HWND_BOTTOM) {
        if (topLevel) w->exStyle &= ~WS_EX_TOPMOST;
        Unlink(w);
        LinkAtBottom(parent, w);
        return;
    }
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (topLevel) RaiseTopLevel(w);
        else {
            Unlink(w);
            LinkBelow(parent, w, nullptr);
        }
        return;
    }
    // A handle must name a live sibling other than w itself; anything else leaves the order
    // unchanged without an error.
    Window* above = Live(insertAfter);
    if (!above || above->parent != parent || above == w) return;
    Unlink(w);
    LinkBelow(parent, w, above);
    // A window placed among the topmost ones takes their state, and below the last of them loses it.
    if (topLevel) {
        // Example, with topmost A and B followed by normal C. Inserted after A, w sits above
        // topmost B and becomes topmost. Inserted after C, w loses the state. Inserted after B, w
        // keeps whatever state it had.
        if ((above->exStyle & WS_EX_TOPMOST) && w->next && (w->next->exStyle & WS_EX_TOPMOST))
            w->exStyle |= WS_EX_TOPMOST;
        else if (!(above->exStyle & WS_EX_TOPMOST))
            w->exStyle &= ~WS_EX_TOPMOST;
    }
}

// Lets MoveWindowRecord add SWP_NOZORDER for a request that would not move anything. HWND_TOP is
// already satisfied by the first sibling, and also by a non-topmost top-level window sitting
// directly below the topmost band, which is the top of its own band.
bool AlreadyThere(const Window* w, HWND insertAfter) {
    if (insertAfter == HWND_TOP) return w->prev == nullptr || (w->parent == Desktop() && !(w->exStyle & WS_EX_TOPMOST) &&
                                                                (w->prev->exStyle & WS_EX_TOPMOST));
    if (insertAfter == HWND_BOTTOM) return w->next == nullptr;
    // These two are never treated as redundant, because they may change WS_EX_TOPMOST even when
    // the position stays the same.
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) return false;
    // For a sibling handle, w is already in place when that handle is its direct predecessor.
    return w->prev && w->prev->handle == insertAfter;
}

// A stored minPos (either coordinate other than -1) is used as it is. Otherwise the window goes to
// the bottom-left corner of the primary work area, or of the parent's client area in client
// coordinates for a child. Example: a work area of 0,0,1280,1024 and a minimized height of 24 give
// top 1000 and bottom 1024.
RECT MinimizedRect(const Window* w) {
    const int cx = GetSystemMetrics(SM_CXMINIMIZED);
    const int cy = GetSystemMetrics(SM_CYMINIMIZED);
    if (w->minPos.x != -1 || w->minPos.y != -1) return RECT{w->minPos.x, w->minPos.y, w->minPos.x + cx, w->minPos.y + cy};
    RECT area = PrimaryWorkArea();
    if (w->IsChild() && w->parent)
        area = RECT{0, 0, Width(w->parent->client), Height(w->parent->client)};
    return RECT{area.left, area.bottom - cy, area.left + cx, area.bottom};
}

}  // namespace

// Built from QueryMinMaxInfo, so the window's WM_GETMINMAXINFO handler can move or resize it. By
// default it is the area grown by the frame on each side: a 4-pixel frame over 0,0,1280,1024 gives
// -4,-4,1284,1028. A message is sent, so callers recheck the window with Live afterwards.
RECT MaximizedRect(HWND hwnd) {
    const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
    return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

namespace {

// The open deferred-position records by handle. Handles are numbers counted up and never reused, so a
// handle that EndDeferWindowPos or a failed DeferWindowPos has freed stays invalid.
struct DeferredPositions {
    // Guards records and last; records can be created, extended and ended from any thread.
    std::mutex mutex;
    // Keyed by handle value. Each vector holds at most one WINDOWPOS per window, because
    // DeferWindowPos merges repeated requests.
    std::map<std::uintptr_t, std::vector<WINDOWPOS>> records;
    // The last handle handed out. BeginDeferWindowPos pre-increments it, so the first handle is 1
    // and a null HDWP never matches a record.
    std::uintptr_t last = 0;
};

// A function-local static, built on first use.
DeferredPositions& Deferred() {
    static DeferredPositions all;
    return all;
}

// A second request for a window already in the record merges into the first: the moving, sizing and
// z-order parts each come from the request that asks for them, the other flags accumulate.
void Merge(WINDOWPOS& e, const WINDOWPOS& next) {
    constexpr UINT Parts = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    // Example: the first request only moves (SWP_NOSIZE) and the second only sizes (SWP_NOMOVE).
    // Neither bit is in both, so the merged entry both moves and sizes, taking x and y from the
    // first request and cx and cy from the second.
    UINT flags = (e.flags | next.flags) & ~Parts;
    flags |= e.flags & next.flags & Parts;  // a part stays off only when neither request asks for it
    // Each part takes its values from the later request whenever that request asks for the part,
    // so the last request to ask wins.
    if (!(next.flags & SWP_NOMOVE)) {
        e.x = next.x;
        e.y = next.y;
    }
    if (!(next.flags & SWP_NOSIZE)) {
        e.cx = next.cx;
        e.cy = next.cy;
    }
    if (!(next.flags & SWP_NOZORDER)) e.hwndInsertAfter = next.hwndInsertAfter;
    e.flags = flags;
}

// The windows a top-level window owns hide while it is minimized and come back when it is restored; only
// those it hid come back.
void ShowOwnedWithOwner(HWND owner, bool show) {
    // Only top-level windows, the desktop's children, are scanned for owned windows. Handles are
    // collected first because the messages sent below may destroy windows or reorder the sibling
    // list.
    const Window* o = Live(owner);
    if (!o) return;
    std::vector<HWND> owned;
    for (const Window* c = Desktop()->firstChild; c; c = c->next)
        if (c->owner == o && (show ? c->hiddenWithOwner : (c->style & WS_VISIBLE) != 0)) owned.push_back(c->handle);
    for (HWND h : owned) {
        Window* c = Live(h);
        if (!c) continue;
        // A hide marks the window for a later show; a show clears the mark. The mark is written
        // before the message goes out.
        c->hiddenWithOwner = !show;
        SendMessageA(h, WM_SHOWWINDOW, show ? TRUE : FALSE, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
        // The WM_SHOWWINDOW handler may have destroyed the window.
        if (!Live(h)) continue;
        // Visibility only: no move, size, z-order change or activation.
        SetWindowPosCore(h, nullptr, 0, 0, 0, 0,
                         (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

// Visible windows are left alone and change state through ShowWindow. The normal rectangle is
// saved first, while the window is still in neither state, so a later restore returns to the
// rectangle it was created with.
void PlaceHiddenInState(HWND hwnd, DWORD state) {
    Window* w = Live(hwnd);
    if (!w || (w->style & WS_VISIBLE)) return;
    RememberNormalRect(w);
    RECT target{};
    // WS_MAXIMIZE is tested first, so when state has both bits the window ends up maximized.
    if (state & WS_MAXIMIZE) {
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        target = MaximizedRect(hwnd);
        // MaximizedRect sends WM_GETMINMAXINFO, whose handler may destroy the window.
        if (!(w = Live(hwnd))) return;
    } else {
        // A window created minimized has no maximized state to return to on restore.
        w->restoreToMaximized = false;
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        target = MinimizedRect(w);
    }
    // SWP_FRAMECHANGED forces WM_NCCALCSIZE, so the client rectangle follows the new state (empty
    // when minimized). Neither show flag is given, so the window stays hidden.
    SetWindowPosCore(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_STATECHANGED);
}

// Deflates r, a window rectangle, to the client rectangle in the same coordinates: frame and edges
// come off all sides, caption and menu bar off the top, scroll bars off the right and bottom.
// Example: a 300 x 200 window at 0,0 with a 4-pixel frame and an 18-pixel caption gives
// 4,22,296,196.
void ComputeNonClient(const Window* w, RECT& r) {
    // A minimized window has an empty client rectangle at its top-left corner.
    if (w->style & WS_MINIMIZE) {
        r.right = r.left;
        r.bottom = r.top;
        return;
    }
    const int frame = FrameThickness(w->style, w->exStyle) + EdgeThickness(w->exStyle);
    InflateRect(&r, -frame, -frame);
    if (HasCaption(w->style))
        r.top += GetSystemMetrics((w->exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    // MenuBarHeight gets the width left inside the frame, so the height it returns can depend on
    // how wide the window is.
    if (HasMenuBar(w)) r.top += MenuBarHeight(w, r.right - r.left);
    if (w->style & WS_VSCROLL) r.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w->style & WS_HSCROLL) r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // Clamping gives a window smaller than its own frame an empty client rectangle instead of an
    // inverted one.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
}

// Fills in defaults and lets the window's WM_GETMINMAXINFO handler change them; a dead handle
// yields all zeros. The area is the primary work area for top-level windows and the parent's
// client area for a child.
MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
    MINMAXINFO mmi{};
    const Window* w = Live(hwnd);
    if (!w) return mmi;
    RECT area = PrimaryWorkArea();
    if (w->IsChild() && w->parent) area = RECT{0, 0, Width(w->parent->client), Height(w->parent->client)};
    // A maximized window's frame lies just outside the area it fills.
    const int frame = FrameThickness(w->style, w->exStyle) + EdgeThickness(w->exStyle);
    mmi.ptMaxSize = POINT{Width(area) + 2 * frame, Height(area) + 2 * frame};
    mmi.ptMaxPosition = POINT{area.left - frame, area.top - frame};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // A stored maxPos, as set by SetWindowPlacement, overrides the default position before the
    // window sees it, so the handler still has the last word.
    if (w->maxPos.x != -1 || w->maxPos.y != -1) mmi.ptMaxPosition = w->maxPos;
    // The handler may destroy the window; callers recheck it with Live.
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

// Only a window in neither state has its current rectangle recorded, so minimizing or maximizing
// never overwrites the rectangle that a restore goes back to.
void RememberNormalRect(Window* w) {
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal = w->window;
}

// GWL_STYLE selects the style; any other index selects the extended style. The WM_STYLECHANGING
// handler may rewrite ss.styleNew, and the rewritten value is what gets stored. The old value is
// returned even when the window dies during the first message.
LONG_PTR ChangeStyle(Window* w, int index, DWORD value) {
    const HWND hwnd = w->handle;
    DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
    const DWORD old = field;
    STYLESTRUCT ss{old, value};
    SendMessageA(hwnd, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
    // A window destroyed by WM_STYLECHANGING gets nothing stored and no WM_STYLECHANGED.
    if (!(w = Live(hwnd))) return LONG_PTR(LONG(old));
    {
        std::lock_guard lock(WmLock());  // other threads read styles under it
        (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
    }
    // styleOld is written back in case the first handler changed it, so WM_STYLECHANGED reports
    // the value that was actually replaced.
    ss.styleOld = old;
    SendMessageA(hwnd, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
    // The cast through LONG sign-extends the 32-bit style into the LONG_PTR result.
    return LONG_PTR(LONG(old));
}

namespace {

// Declared ahead so both public SetWindowPosCore overloads, defined outside this anonymous
// namespace, can forward to it.
bool MoveWindowRecord(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, MoveTouch* touch);

}  // namespace

// The immediate form invalidates the screen itself once the move is applied.
bool SetWindowPosCore(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return MoveWindowRecord(hwnd, insertAfter, x, y, cx, cy, flags, nullptr);
}

// The batch form invalidates nothing and records in touch what the window could show before the
// move.
bool SetWindowPosCore(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, MoveTouch& touch) {
    return MoveWindowRecord(hwnd, insertAfter, x, y, cx, cy, flags, &touch);
}

namespace {

// After each message sent, the window is looked up again with Live, because any handler may
// destroy it. Returns false for an invalid handle, for the desktop, or for a window destroyed
// before the change is applied. Once the rectangles are stored it returns true, even if the window
// dies later.
bool MoveWindowRecord(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, MoveTouch* touch) {
    Window* w = Checked(hwnd);
    if (!w) return false;
    if (w == Desktop()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // 1. Redundant flags.
    if (w->style & WS_VISIBLE) flags &= ~SWP_SHOWWINDOW;
    else flags &= ~SWP_HIDEWINDOW;
    // Negative sizes become 0 before the redundancy tests, so a requested width of -5 on a
    // zero-width window counts as no size change.
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    if (!(flags & SWP_NOSIZE) && cx == Width(w->window) && cy == Height(w->window)) flags |= SWP_NOSIZE;
    if (!(flags & SWP_NOMOVE) && x == w->window.left && y == w->window.top) flags |= SWP_NOMOVE;
    // Inserting a window after itself is treated as no z-order change.
    if (insertAfter == hwnd || (!(flags & SWP_NOZORDER) && AlreadyThere(w, insertAfter))) flags |= SWP_NOZORDER;
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    // Parts that are switched off carry the current values, so the procedure always sees a
    // complete rectangle.
    if (flags & SWP_NOMOVE) {
        wp.x = w->window.left;
        wp.y = w->window.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = Width(w->window);
        wp.cy = Height(w->window);
    }

    // 2. The procedure may change the request.
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = Live(hwnd))) return false;
    }
    // The handle is restored in case the procedure overwrote it; every other field it changed is
    // used as given.
    wp.hwnd = hwnd;
    // The redundancy tests run again on what the procedure returned, since it may have set the
    // request back to the current rectangle.
    if (!(wp.flags & SWP_NOSIZE) && wp.cx == Width(w->window) && wp.cy == Height(w->window)) wp.flags |= SWP_NOSIZE;
    if (!(wp.flags & SWP_NOMOVE) && wp.x == w->window.left && wp.y == w->window.top) wp.flags |= SWP_NOMOVE;
    RECT newWindow = w->window;
    if (!(wp.flags & SWP_NOMOVE)) OffsetRect(&newWindow, wp.x - newWindow.left, wp.y - newWindow.top);
    if (!(wp.flags & SWP_NOSIZE)) {
        // Negative sizes returned by the procedure are clamped here as well.
        newWindow.right = newWindow.left + std::max(0, wp.cx);
        newWindow.bottom = newWindow.top + std::max(0, wp.cy);
    }

    // 3. The client area.
    RECT newClient = w->client;
    // Skipped when neither size nor place changes and the frame stays the same; then the client
    // rectangle stays as it is, so a pure z-order or show request sends no WM_NCCALCSIZE.
    if ((wp.flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE) || (wp.flags & SWP_FRAMECHANGED)) {
        // rgrc holds the proposed window rectangle, the old window rectangle and the old client
        // rectangle. The procedure returns the new client rectangle in rgrc[0], and the WINDOWPOS
        // pointer lets it see the flags.
        NCCALCSIZE_PARAMS params{{newWindow, w->window, w->client}, &wp};
        SendMessageA(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!(w = Live(hwnd))) return false;
        newClient = params.rgrc[0];
    }

    // 4. Apply.
    const bool reshaped = (wp.flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE) ||
                          (wp.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED));
    const bool changes = reshaped || !(wp.flags & SWP_NOZORDER) || (wp.flags & SWP_HIDEWINDOW);
    const bool redraw = changes && !(wp.flags & SWP_NOREDRAW);
    // In a batch, the state before the move is captured while the window still has its old
    // rectangle. shownBefore stays false for a window that is not really visible, so nothing is
    // invalidated where it was.
    if (touch && redraw) {
        touch->redraw = true;
        touch->shownBefore = IsReallyVisible(w);
        if (touch->shownBefore) touch->before = ReachableOnScreen(w);
    }
    // The shown area is needed only for an immediate redraw, and it must be taken before the
    // rectangles change below.
    const Region before = redraw && !touch ? ShownArea(w) : Region();
    const RECT oldClient = w->client;
    {
        // Other threads read rectangles and visibility under the process lock (GetWindowRect,
        // IsWindowVisible); the z-order takes it too.
        std::lock_guard lock(WmLock());
        w->window = newWindow;
        w->client = newClient;
        // Recorded after the new rectangle is stored, so a window in neither state keeps normal in
        // step with every move, while a minimized or maximized window keeps the one from before.
        RememberNormalRect(w);
        // Uses wp.hwndInsertAfter, which the procedure may have changed.
        if (!(wp.flags & SWP_NOZORDER)) ApplyZOrder(w, wp.hwndInsertAfter);
        if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
        if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    }
    // These flags let the WM_WINDOWPOSCHANGED handler tell whether the client area itself moved or
    // resized, not only the window. For example, a moved frame with a client of the same size gets
    // SWP_NOCLIENTSIZE.
    if (Width(oldClient) == Width(newClient) && Height(oldClient) == Height(newClient)) wp.flags |= SWP_NOCLIENTSIZE;
    if (oldClient.left == newClient.left && oldClient.top == newClient.top) wp.flags |= SWP_NOCLIENTMOVE;
    // Invalidation runs after the store, so it sees both the old shown area and the new geometry.
    if (redraw && !touch) InvalidateAfterGeometry(w, before, reshaped);

    // 5. A shown top-level window is activated before the change is reported.
    if (!(wp.flags & SWP_HIDEWINDOW) && !w->IsChild() && !(wp.flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE) &&
        !(w->style & WS_DISABLED)) {
        // Any request that is not a hide and lacks SWP_NOACTIVATE activates a visible, enabled
        // top-level window and gives it the focus, even a pure move.
        ActivateWindow(hwnd, WA_ACTIVE, true);
        // If activation destroyed the window, the move still counts as done.
        if (!Live(hwnd)) return true;
    }

    // 6. Done.
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));

    // 7. A hidden window gives up activation, and the focus it holds goes to its parent.
    if ((wp.flags & SWP_HIDEWINDOW) && (w = Live(hwnd))) {
        // Activation is handed on only when this window was its own thread's active window.
        if (w->queue->active == hwnd) ActivateOtherWindow(w);
        if ((w = Live(hwnd)) && w->queue->focus) {
            const Window* f = Live(w->queue->focus);
            // Focus held by the window itself or by any descendant leaves it: a child hands it to
            // its parent, a top-level window to nobody.
            if (f && (f == w || IsDescendant(w, f))) {
                const Window* parent = w->IsChild() ? w->parent : nullptr;
                SetFocus(parent ? parent->handle : nullptr);
            }
        }
    }
    return true;
}

}  // namespace
}  // namespace kxp

using namespace kxp;

// Another thread's window is moved and shown by its own thread, so its messages arrive there.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // For a live window of another thread, the whole call runs there through CallOnOwnerThread and
    // re-enters SetWindowPos on that thread. An invalid handle falls through to SetWindowPosCore,
    // which rejects it.
    if (Live(hwnd) && !OwnedByCaller(hwnd))
        return BOOL(CallOnOwnerThread(hwnd, [=] { return LRESULT(SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags)); }));
    return SetWindowPosCore(hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

// repaint FALSE becomes SWP_NOREDRAW; MoveWindow never changes the z-order or activation.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

HDWP BeginDeferWindowPos(int count) {
    // count only sizes the record's storage; zero is valid, and the record grows as requests
    // arrive.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DeferredPositions& all = Deferred();
    std::lock_guard lock(all.mutex);
    const std::uintptr_t handle = ++all.last;
    // operator[] creates the empty record; reserve only sizes it.
    all.records[handle].reserve(std::size_t(count));
    return reinterpret_cast<HDWP>(handle);
}

HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    DeferredPositions& all = Deferred();
    std::lock_guard lock(all.mutex);
    // The HDWP is just the counter value cast to a pointer, so lookup is by value.
    const auto it = all.records.find(reinterpret_cast<std::uintptr_t>(info));
    if (it == all.records.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The window is checked when the request is recorded; it may still be destroyed before
    // EndDeferWindowPos, and that move then fails there.
    if (!Checked(hwnd)) {
        all.records.erase(it);  // a failed call frees the record: the caller abandons it
        return nullptr;
    }
    // The request is stored as given; clamping and redundancy checks happen later in
    // MoveWindowRecord.
    const WINDOWPOS request{hwnd, insertAfter, x, y, cx, cy, flags};
    // A window already in the record has the request merged in, so it moves once, in the place of
    // its first request.
    for (WINDOWPOS& e : it->second)
        if (e.hwnd == hwnd) {
            Merge(e, request);
            return info;
        }
    it->second.push_back(request);
    return info;
}

// The record is taken out and erased under the lock, and the moves run after the lock is released,
// since they send messages whose handlers may call the deferred-position functions again.
BOOL EndDeferWindowPos(HDWP info) {
    std::vector<WINDOWPOS> entries;
    {
        DeferredPositions& all = Deferred();
        std::lock_guard lock(all.mutex);
        const auto it = all.records.find(reinterpret_cast<std::uintptr_t>(info));
        if (it == all.records.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        entries = std::move(it->second);
        all.records.erase(it);
    }
    // The calling thread's windows move without drawing anything; what they could show before and after
    // is invalidated once at the end, instead of once per window against all its siblings. Other threads'
    // windows move on their threads, one at a time.
    // A child window shows only within its top-level window, so a batch of them is invalidated there
    // alone: each moved window whole at its final place, the others where moved windows were before.
    // Top-level windows (and windows gone meanwhile) invalidate across the screen what they left and took.
    struct WithinTop {
        std::vector<RECT> uncovered;
        std::vector<HWND> placed;
    };
    BOOL ok = TRUE;
    std::map<HWND, WithinTop> withinTop;
    std::vector<RECT> anywhere;
    // Entries run in record order. The result is FALSE if any move failed, but the remaining moves
    // still run.
    for (const WINDOWPOS& e : entries) {
        // Another thread's window goes through SetWindowPos and invalidates on its own, so it adds
        // nothing to the batch regions.
        if (Live(e.hwnd) && !OwnedByCaller(e.hwnd)) {
            if (!SetWindowPos(e.hwnd, e.hwndInsertAfter, e.x, e.y, e.cx, e.cy, e.flags)) ok = FALSE;
            continue;
        }
        MoveTouch touch;
        if (!SetWindowPosCore(e.hwnd, e.hwndInsertAfter, e.x, e.y, e.cx, e.cy, e.flags, touch)) ok = FALSE;
        // Nothing drawn changed, or SWP_NOREDRAW was given: there is nothing to invalidate for
        // this window.
        if (!touch.redraw) continue;
        Window* w = Live(e.hwnd);
        const bool shownAfter = w && IsReallyVisible(w);
        // Top-level windows, and windows destroyed during their move, add screen rectangles: where
        // they could show before, and where they are now if still shown.
        if (!w || w->parent == Desktop()) {
            if (touch.shownBefore) anywhere.push_back(touch.before);
            if (shownAfter) anywhere.push_back(WindowRectOnScreen(w));
            continue;
        }
        // Children are grouped by their top-level window, so each group is invalidated once within
        // that window.
        WithinTop& top = withinTop[TopLevelOf(w)->handle];
        if (touch.shownBefore) top.uncovered.push_back(touch.before);
        if (shownAfter) top.placed.push_back(e.hwnd);
    }
    for (auto& [top, area] : withinTop) {
        // If the top-level window has died meanwhile, its children's old areas are invalidated
        // across the screen instead.
        if (Window* t = Live(top)) InvalidateBatchWithin(t, std::move(area.uncovered), std::move(area.placed));
        else anywhere.insert(anywhere.end(), area.uncovered.begin(), area.uncovered.end());
    }
    // All screen-wide areas are joined into one region and invalidated once, with no window
    // excepted.
    if (!anywhere.empty()) InvalidateUncovered(Region::FromRects(anywhere), nullptr);
    return ok;
}

namespace {

// Returns whether the window was visible before the call. It also returns FALSE for an invalid
// handle, the desktop, an unknown cmd, and SW_HIDE on a hidden window.
BOOL ShowWindowHere(HWND hwnd, int cmd) {
    Window* w = Checked(hwnd);
    if (!w || w == Desktop()) return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool child = w->IsChild();
    UINT flags = SWP_NOSIZE | SWP_NOMOVE;
    bool show = true;
    bool activate = !child;
    int stateChange = 0;  // 1 minimize, 2 maximize, 3 restore
    switch (cmd) {
    case SW_HIDE:
        // Hiding a hidden window does nothing at all, not even sending a message.
        if (!wasVisible) return FALSE;
        show = false;
        activate = false;
        flags |= SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        activate = false;
        stateChange = 1;
        break;
    case SW_SHOWMINIMIZED: stateChange = 1; break;
    case SW_SHOWMAXIMIZED: stateChange = 2; break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        activate = false;
        // SW_SHOWNOACTIVATE restores a minimized or maximized window; SW_SHOWNA leaves its state
        // as it is.
        if (cmd == SW_SHOWNOACTIVATE && (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) stateChange = 3;
        break;
    case SW_SHOW: break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) stateChange = 3;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (show) flags |= SWP_SHOWWINDOW;
    if (!activate) flags |= SWP_NOACTIVATE | (child ? SWP_NOZORDER : 0);
    // Only children skip the z-order. A top-level window is raised with HWND_TOP by the
    // SetWindowPosCore call below even when it is not activated, except on SW_HIDE.
    if (child) flags |= SWP_NOZORDER;

    // WM_SHOWWINDOW goes out only when visibility flips, and before the state or rectangle
    // changes; minimizing an already visible window sends none.
    if (show != wasVisible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(w = Live(hwnd))) return wasVisible;
    }

    RECT target = w->window;
    // Captured before the state changes, so owned windows come back only on a restore out of the
    // minimized state.
    const bool wasMinimized = (w->style & WS_MINIMIZE) != 0;
    if (stateChange) {
        RememberNormalRect(w);
        const bool wasMaximized = (w->style & WS_MAXIMIZE) != 0;
        if (stateChange == 1) {
            // Minimizing a minimized window, or maximizing a maximized one, becomes a plain show
            // with no state change.
            if (w->style & WS_MINIMIZE) stateChange = 0;
            else {
                // Whether it was maximized is remembered, so a later restore goes back to
                // maximized.
                w->restoreToMaximized = wasMaximized;
                StoreStyle(w, (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE);
                target = MinimizedRect(w);
            }
        } else if (stateChange == 2) {
            if (wasMaximized) stateChange = 0;
            else {
                StoreStyle(w, (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE);
                target = MaximizedRect(hwnd);
                if (!(w = Live(hwnd))) return wasVisible;
            }
        } else {
            // Example: a maximized window that is then minimized has restoreToMaximized set, so
            // SW_RESTORE maximizes it again; a second SW_RESTORE then returns it to normal.
            const bool toMaximized = (w->style & WS_MINIMIZE) && w->restoreToMaximized;
            StoreStyle(w, (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | (toMaximized ? WS_MAXIMIZE : 0));
            if (toMaximized) {
                target = MaximizedRect(hwnd);
                if (!(w = Live(hwnd))) return wasVisible;
            } else {
                target = w->normal;
            }
        }
        if (stateChange) {
            // A state change must apply its target rectangle, so moving and sizing are switched
            // back on and the frame is recomputed.
            flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
            flags |= SWP_FRAMECHANGED | SWP_STATECHANGED;
        }
    }
    // Without a state change the target is the current rectangle, which MoveWindowRecord then
    // finds redundant.
    SetWindowPosCore(hwnd, HWND_TOP, target.left, target.top, target.right - target.left, target.bottom - target.top,
                     flags);
    // A minimized window gives up activation, and the windows it owns hide until it is restored.
    if ((w = Live(hwnd)) && stateChange == 1 && w->queue->active == hwnd && !activate) ActivateOtherWindow(w);
    // Owned windows are handled for top-level windows only. They hide on every real minimize and
    // come back only on a restore out of the minimized state.
    if (!child && stateChange == 1) ShowOwnedWithOwner(hwnd, false);
    if (!child && stateChange == 3 && wasMinimized) ShowOwnedWithOwner(hwnd, true);
    return wasVisible ? TRUE : FALSE;
}

}  // namespace

// As with SetWindowPos, another thread's window is shown by its owner thread.
BOOL ShowWindow(HWND hwnd, int cmd) {
    if (Live(hwnd) && !OwnedByCaller(hwnd))
        return BOOL(CallOnOwnerThread(hwnd, [=] { return LRESULT(ShowWindowHere(hwnd, cmd)); }));
    return ShowWindowHere(hwnd, cmd);
}

// Touches only WS_POPUP windows and ignores hiddenWithOwner, so showing brings back every hidden
// owned popup. Returns TRUE for any valid owner.
BOOL ShowOwnedPopups(HWND owner, BOOL show) {
    const Window* o = Checked(owner);
    if (!o) return FALSE;
    std::vector<HWND> owned;
    for (const Window* c = Desktop()->firstChild; c; c = c->next)
        if (c->owner == o && (c->style & WS_POPUP)) owned.push_back(c->handle);
    for (HWND h : owned) {
        Window* c = Live(h);
        if (!c) continue;
        const bool visible = (c->style & WS_VISIBLE) != 0;
        if (visible && !show) {
            SendMessageA(h, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
            SetWindowPosCore(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (!visible && show) {
            SendMessageA(h, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
            SetWindowPosCore(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return TRUE;
}

// No move or size, but activation is requested, so a shown, enabled top-level window is also
// activated.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL IsWindowVisible(HWND hwnd) {
    const RecordReadScope scope(hwnd);
    const Window* w = Live(hwnd);
    // IsReallyVisible decides here, not the WS_VISIBLE bit alone.
    return w && IsReallyVisible(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    const RecordReadScope scope(hwnd);
    const Window* w = Live(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    const RecordReadScope scope(hwnd);
    const Window* w = Live(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    const RecordReadScope scope(hwnd);
    const Window* w = Checked(hwnd);
    if (!w || !rect) return FALSE;
    *rect = WindowRectOnScreen(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    const RecordReadScope scope(hwnd);
    const Window* w = Checked(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, Width(w->client), Height(w->client)};
    return TRUE;
}

// A null handle means the desktop. Each point is shifted by the difference between the two client
// origins, and the return value packs that shift as two 16-bit values, x low and y high. Example:
// mapping from a client origin at 100,50 to one at 10,20 adds 90,30 to each point.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    const RecordReadScope fromScope(from);
    const RecordReadScope toScope(to);
    const Window* a = from ? Checked(from) : Desktop();
    const Window* b = to ? Checked(to) : Desktop();
    if (!a || !b) return 0;
    const POINT oa = ClientOrigin(a);
    const POINT ob = ClientOrigin(b);
    const int dx = oa.x - ob.x;
    const int dy = oa.y - ob.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The last error is cleared, so a return of 0 (no shift) can be told apart from a failure.
    SetLastError(0);
    return MAKELONG(WORD(SHORT(dx)), WORD(SHORT(dy)));
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    const RecordReadScope scope(hwnd);
    const Window* w = Checked(hwnd);
    if (!w || !pt) return FALSE;
    // ClientOrigin is the client area's top-left corner in screen coordinates; ScreenToClient
    // subtracts the same offset.
    const POINT o = ClientOrigin(w);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    const RecordReadScope scope(hwnd);
    const Window* w = Checked(hwnd);
    if (!w || !pt) return FALSE;
    const POINT o = ClientOrigin(w);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

// Rectangles of top-level windows are in workspace coordinates, which equal screen coordinates here as the
// work area starts at the screen's corner.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Window* w = Checked(hwnd);
    if (!w || !placement) return FALSE;
    // normal is refreshed first, so a window in neither state reports its current rectangle.
    RememberNormalRect(w);
    placement->length = sizeof(WINDOWPLACEMENT);
    // WPF_RESTORETOMAXIMIZED is reported only while the window is minimized.
    placement->flags = (w->style & WS_MINIMIZE) && w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                    : SW_SHOWNORMAL;
    placement->ptMinPosition = w->minPos;
    placement->ptMaxPosition = w->maxPos;
    placement->rcNormalPosition = w->normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    Window* w = Checked(hwnd);
    // length must be set to the size of the structure.
    if (!w || !placement || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // minPos changes only with WPF_SETMINPOSITION; maxPos and normal are always taken.
    if (placement->flags & WPF_SETMINPOSITION) w->minPos = placement->ptMinPosition;
    w->maxPos = placement->ptMaxPosition;
    w->normal = placement->rcNormalPosition;
    w->restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    const RECT& r = placement->rcNormalPosition;
    // The normal rectangle is applied at once only when the window is in neither state; otherwise
    // it takes effect on restore.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        SetWindowPosCore(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!Live(hwnd)) return FALSE;
    // ShowWindow runs for any showCmd other than SW_SHOWNORMAL, and also for SW_SHOWNORMAL when
    // the window must leave a state.
    if (placement->showCmd != SW_SHOWNORMAL || (Live(hwnd)->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        ShowWindow(hwnd, int(placement->showCmd));
    // normal is written again because the calls above pass through RememberNormalRect and may have
    // overwritten it.
    if ((w = Live(hwnd))) w->normal = placement->rcNormalPosition;
    return TRUE;
}

// The inverse of ComputeNonClient for a style: it grows a client rectangle to a window rectangle.
// Overlapped styles, with neither WS_CHILD nor WS_POPUP, always get a caption; a menu counts as
// one SM_CYMENU row. Example: a client of 0,0,200,100 with a 4-pixel frame and an 18-pixel caption
// gives -4,-22,204,104.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
    const int frame = FrameThickness(style, exStyle) + EdgeThickness(exStyle);
    InflateRect(rect, frame, frame);
    if (HasCaption(style)) rect->top -= GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
