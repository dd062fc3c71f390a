// Painting: the framebuffer, visible regions, update regions and WM_PAINT, window DCs, scrolling and
// update locks.
//
// Windows draw straight into the one framebuffer through DCs clipped to their visible regions; nothing is
// composed afterwards. When a window moves, hides or changes z-order, what it uncovered is invalidated in
// the windows now showing there (the bare desktop is repainted at once), and the moved window is
// invalidated whole. WM_PAINT is made, parents before children, for a window with a pending update region;
// taking it from the queue does not validate, BeginPaint does.

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/screen_buffer.h"
#include "platform/windows/screen_overlay.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <strings.h>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace kxp {
namespace {

// The single screen image. pixels holds the whole virtual screen row by row, surface is a view of
// that storage, bounds is the screen rectangle it covers, and presenter, when set, is told which
// areas changed.
struct FrameBuffer {
    std::vector<Pixel> pixels;
    Surface surface;
    RECT bounds{};
    ScreenPresenter* presenter = nullptr;
};

// A function-local static, so the buffer is created on first use whatever the static
// initialisation order.
FrameBuffer& Frame() {
    static FrameBuffer fb;
    return fb;
}

// What ReleaseDC and WindowFromDC need to know about a handed-out DC: its window (null for the
// desktop) and the screen box of its visible region.
struct DcRecord {
    HWND hwnd = nullptr;
    RECT screenBox{};
};

// The window DCs handed out, by DC. Workers take and release screen DCs too: every use holds DcListLock.
std::map<HDC, DcRecord>& HandedOut() {
    static std::map<HDC, DcRecord> dcs;
    return dcs;
}

std::mutex& DcListLock() {
    static std::mutex lock;
    return lock;
}

// The window held by LockWindowUpdate. DCs for it and its descendants draw nowhere unless
// DCX_LOCKWINDOWUPDATE is passed. It is read and written without a lock.
HWND g_locked = nullptr;  // LockWindowUpdate

// Returns null for a handle that is not a GDI region, so callers can pass null.
Region* RegionOf(HRGN h) {
    auto* o = gdi::Get<gdi::RegionObject>(h);
    return o ? &o->region : nullptr;
}

int RegionType(const Region& r) { return r.IsEmpty() ? NULLREGION : r.IsRect() ? SIMPLEREGION : COMPLEXREGION; }

// The shape set by SetWindowRgn is kept in window coordinates, so it is shifted to the rectangle's
// corner before the intersection.
Region WindowShape(const Window* w, const RECT& screenRect) {
    Region r(screenRect);
    if (w->hasRegion) {
        Region shape = w->paint.shape;
        shape.Offset(screenRect.left, screenRect.top);
        r &= shape;
    }
    return r;
}

// Siblings earlier in the list are above c. The walk stops as soon as nothing is left to subtract
// from.
void SubtractSiblingsAbove(const Window* c, Region& rgn) {
    for (const Window* s = c->prev; s && !rgn.IsEmpty(); s = s->prev)
        if (s->style & WS_VISIBLE) rgn -= WindowShape(s, WindowRectOnScreen(s));
}

// Sets the owning thread's flag so that FindWindowToPaint walks the tree again. A window without a
// queue is left unflagged.
void MarkPending(Window* w) {
    if (w->queue) w->queue->paintDirty = true;
}

// Adds `screenArea` to the update regions of `w` and, per the flags, of its children.
void InvalidateScreenArea(Window* w, const Region& screenArea, UINT flags) {
    // Works in screen coordinates and converts only what it stores: client area goes to the update
    // region in client coordinates, frame area only raises the frame flag. An invisible window, or
    // an area outside the window, changes nothing, not even in the children.
    if (!IsReallyVisible(w) || screenArea.IsEmpty()) return;
    const RECT windowRect = WindowRectOnScreen(w);
    const RECT clientRect = ClientRectOnScreen(w);
    Region inWindow = screenArea.Clipped(windowRect);
    if (inWindow.IsEmpty()) return;
    Region client = inWindow.Clipped(clientRect);
    if (flags & RDW_INVALIDATE) {
        if (!client.IsEmpty()) {
            client.Offset(-clientRect.left, -clientRect.top);
            // Nothing to merge when nothing is pending or the whole client area is invalid now.
            const RECT whole{0, 0, clientRect.right - clientRect.left, clientRect.bottom - clientRect.top};
            // The single-rectangle test avoids a union when the new area covers the whole client.
            // On a 200x100 client, invalidating 0,0,200,100 replaces the region outright.
            const bool wholeClient = client.Rects().size() == 1 && EqualRect(&client.Box(), &whole);
            if (w->paint.update.IsEmpty() || wholeClient) w->paint.update = std::move(client);
            else w->paint.update |= client;
            if (flags & RDW_ERASE) w->paint.erase = true;
        }
        // Some of the area in the frame? Only when its box reaches outside the client area.
        const RECT box = inWindow.Box();
        const bool withinClient = box.left >= clientRect.left && box.top >= clientRect.top &&
                                  box.right <= clientRect.right && box.bottom <= clientRect.bottom;
        // The box test is a cheap first check; only when the box pokes outside the client is the
        // exact frame part worked out by subtraction.
        if ((flags & RDW_FRAME) && !withinClient && !(Region(inWindow) -= Region(clientRect)).IsEmpty())
            w->paint.frame = true;
        MarkPending(w);
    } else if (flags & RDW_VALIDATE) {
        client.Offset(-clientRect.left, -clientRect.top);
        w->paint.update -= client;
        if (w->paint.update.IsEmpty() || (flags & RDW_NOERASE)) w->paint.erase = false;
        if (flags & RDW_NOFRAME) w->paint.frame = false;
        if (flags & RDW_NOINTERNALPAINT) w->paint.internal = false;
    }
    if (flags & RDW_INTERNALPAINT) {
        w->paint.internal = true;
        MarkPending(w);
    }
    // RDW_ALLCHILDREN always reaches the children. Otherwise they are reached unless
    // RDW_NOCHILDREN is given or the window clips its children. Each child gets RDW_FRAME added,
    // and only the part inside this window's client area.
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children) return;
    Region childArea = screenArea.Clipped(clientRect);
    for (Window* c = w->firstChild; c; c = c->next) InvalidateScreenArea(c, childArea, flags | RDW_FRAME);
}

// Sends what the flags ask to be done now: WM_NCPAINT and WM_ERASEBKGND, or WM_PAINT.
void PaintNow(HWND hwnd, UINT flags) {
    // Each sent message may destroy the window, so it is looked up again with Live after every
    // send, and the children's handles are copied before any of them is painted.
    Window* w = Live(hwnd);
    if (!w || !IsReallyVisible(w)) return;
    // When the update is pending and RDW_UPDATENOW is set, WM_PAINT alone is sent and BeginPaint
    // handles frame and erase. Otherwise only the frame and the background are painted now.
    if ((flags & RDW_UPDATENOW) && w->paint.Pending()) {
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    } else if ((flags & (RDW_ERASENOW | RDW_UPDATENOW)) && (w->paint.frame || w->paint.erase)) {
        if (w->paint.frame) {
            w->paint.frame = false;
            SendMessageA(hwnd, WM_NCPAINT, 1, 0);
        }
        // The background is erased only while update area remains. The erase flag is cleared
        // before the send, and the DC is clipped to the update region.
        if ((w = Live(hwnd)) && w->paint.erase && !w->paint.update.IsEmpty()) {
            w->paint.erase = false;
            HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_INTERSECTUPDATE);
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(hwnd, dc);
        }
    }
    if (!(w = Live(hwnd))) return;
    // Unlike invalidation, WS_CLIPCHILDREN does not stop this recursion; only RDW_NOCHILDREN does,
    // and only without RDW_ALLCHILDREN.
    const bool children = (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN);
    if (!children) return;
    std::vector<HWND> kids;
    for (Window* c = w->firstChild; c; c = c->next) kids.push_back(c->handle);
    for (HWND c : kids) PaintNow(c, flags);
}

// Depth-first, a parent before its children, over windows with WS_VISIBLE only. A window qualifies
// when it belongs to the queue's thread, has paint pending and redraw on. With a filter it must
// also be the filter itself or satisfy IsDescendant with the filter.
bool FindPending(Window* w, const ThreadQueue& q, HWND filter, HWND& found) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (w->threadId == q.threadId && w->paint.Pending() && w->redraw) {
        const Window* f = filter ? Live(filter) : nullptr;
        if (!filter || w->handle == filter || (f && IsDescendant(f, w))) {
            found = w->handle;
            return true;
        }
    }
    for (Window* c = w->firstChild; c; c = c->next)
        if (FindPending(c, q, filter, found)) return true;
    return false;
}

// Shifts the stored update region from client to screen coordinates.
Region UpdateOnScreen(const Window* w) {
    Region r = w->paint.update;
    const RECT client = ClientRectOnScreen(w);
    r.Offset(client.left, client.top);
    return r;
}

}  // namespace

// Whenever the virtual-screen rectangle changes, the buffer is reallocated and filled with the
// desktop colour, and the old pixels are lost. Going from 1024x768 to 1280x1024 gives 1310720
// background pixels. Every call checks, so any caller may trigger this. The stride equals the
// width, so the rows lie back to back.
const Surface& ScreenBuffer() {
    FrameBuffer& fb = Frame();
    const RECT want = VirtualScreenRect();
    if (!EqualRect(&fb.bounds, &want) || fb.pixels.empty()) {
        fb.bounds = want;
        const int width = want.right - want.left;
        const int height = want.bottom - want.top;
        fb.pixels.assign(std::size_t(width) * std::size_t(height), ToPixel(GetSysColor(COLOR_BACKGROUND)));
        fb.surface = Surface{fb.pixels.data(), width, height, width};
        SetDisplayInfo(width, height, 32);
    }
    return fb.surface;
}

// ScreenBuffer runs first, so the bounds match the current virtual screen.
RECT ScreenBounds() {
    ScreenBuffer();
    return Frame().bounds;
}

void NotifyPresenter(const RECT& area) {
    if (ScreenPresenter* p = Frame().presenter) p->Invalidated(area);
}

void NotifyPresenterCursor(HCURSOR cursor) {
    if (ScreenPresenter* p = Frame().presenter) p->CursorChanged(cursor);
}

// Starts from the window or client rectangle, cut to the window shape and to the screen. It then
// climbs the parents: at each level it subtracts the siblings above and cuts to the parent's
// client area. Children are subtracted last, when clipChildren is set.
Region VisibleRegion(const Window* w, bool wholeWindow, bool clipChildren, bool clipSiblings) {
    if (!IsReallyVisible(w)) return Region();
    const RECT base = wholeWindow ? WindowRectOnScreen(w) : ClientRectOnScreen(w);
    Region rgn = w->parent ? WindowShape(w, WindowRectOnScreen(w)).Clipped(base) : Region(base);
    rgn = rgn.Clipped(ScreenBounds());
    for (const Window* c = w; c->parent && !rgn.IsEmpty(); c = c->parent) {
        const bool topLevel = c->parent == Desktop();
        // Top-level windows always lose their higher siblings. Below that level, w follows
        // clipSiblings and each ancestor follows its own WS_CLIPSIBLINGS.
        if (topLevel || (c == w ? clipSiblings : (c->style & WS_CLIPSIBLINGS) != 0)) SubtractSiblingsAbove(c, rgn);
        if (!topLevel) rgn = rgn.Clipped(ClientRectOnScreen(c->parent));
    }
    if (clipChildren)
        for (const Window* c = w->firstChild; c && !rgn.IsEmpty(); c = c->next)
            if (c->style & WS_VISIBLE) rgn -= WindowShape(c, WindowRectOnScreen(c));
    return rgn;
}

// Paints only what no visible top-level window shape covers, directly into the framebuffer. Row
// and column indexes subtract the bounds' corner because the virtual screen can start at negative
// coordinates.
void PaintDesktop(const Region& area) {
    Region bare = area.Clipped(ScreenBounds());
    for (const Window* t = Desktop()->firstChild; t && !bare.IsEmpty(); t = t->next)
        if (t->style & WS_VISIBLE) bare -= WindowShape(t, WindowRectOnScreen(t));
    if (bare.IsEmpty()) return;
    const ScreenDrawingScope drawing(bare.Box());
    const Surface& s = ScreenBuffer();
    const RECT b = ScreenBounds();
    const Pixel color = ToPixel(GetSysColor(COLOR_BACKGROUND));
    for (const RECT& r : bare.Rects()) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            Pixel* row = s.Row(int(y - b.top));
            std::fill(row + (r.left - b.left), row + (r.right - b.left), color);
        }
    }
    NotifyPresenter(bare.Box());
}

// The dirty flag is a cheap gate. MarkPending sets it, and only an unfiltered search that finds
// nothing clears it, since a filtered miss says nothing about other windows.
bool FindWindowToPaint(ThreadQueue& q, HWND filter, HWND& found) {
    if (!q.paintDirty) return false;
    for (Window* t = Desktop()->firstChild; t; t = t->next)
        if (FindPending(t, q, filter, found)) return true;
    if (!filter) q.paintDirty = false;  // nothing pending anywhere: skip the walk until something is invalidated
    return false;
}

// A child without WS_CLIPSIBLINGS draws over the siblings above it (a control inside a group box created
// before it), so its own area counts whole; clipped windows show only what their siblings leave.
Region ShownArea(const Window* w) { return VisibleRegion(w, true, false, (w->style & WS_CLIPSIBLINGS) != 0); }

// before must be ShownArea taken before the change. after minus before is what the window newly
// shows; before minus after is what the desktop and the other windows must repaint.
void InvalidateAfterGeometry(Window* w, const Region& before, bool reshaped) {
    const Region after = ShownArea(w);
    // 1. The window itself: whole when it moved, changed size or appeared; else what it newly shows.
    if (!after.IsEmpty()) {
        if (reshaped) InvalidateWhole(w->handle);
        else InvalidateScreenArea(w, Region(after) -= before, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    // 2. What it uncovered.
    InvalidateUncovered(Region(before) -= after, w);
}

// The window rectangle cut by the client area of every ancestor below the desktop. It can be empty
// for a child pushed outside its parent.
RECT ReachableOnScreen(const Window* w) {
    RECT r = WindowRectOnScreen(w);
    for (const Window* p = w->parent; p && p != Desktop(); p = p->parent) {
        const RECT client = ClientRectOnScreen(p);
        IntersectRect(&r, &r, &client);
    }
    return r;
}

namespace {

// The rectangles of a batch sorted by top, with the tallest height, so that a window finds the ones that
// cross it by two binary searches instead of a walk through all of them.
class BatchRects {
public:
    // tallest_ bounds the search: no rectangle whose top lies more than tallest_ above an area can
    // reach into that area.
    explicit BatchRects(std::vector<RECT> rects) : rects_(std::move(rects)) {
        std::sort(rects_.begin(), rects_.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
        for (const RECT& r : rects_) tallest_ = std::max(tallest_, r.bottom - r.top);
    }

    // The parts of the rectangles inside `area`; true, with nothing collected, when one of them covers it
    // whole.
    bool Crossing(const RECT& area, std::vector<RECT>& out) const {
        out.clear();
        const auto byTop = [](const RECT& r, LONG y) { return r.top < y; };
        // With tallest 50 and area.top 300, rectangles with tops under 250 are skipped, and the
        // scan ends at the first top at or below area.bottom.
        auto it = std::lower_bound(rects_.begin(), rects_.end(), area.top - tallest_, byTop);
        const auto end = std::lower_bound(it, rects_.end(), area.bottom, byTop);
        for (; it != end; ++it) {
            const RECT i{std::max(it->left, area.left), std::max(it->top, area.top), std::min(it->right, area.right),
                         std::min(it->bottom, area.bottom)};
            if (i.left >= i.right || i.top >= i.bottom) continue;
            // One rectangle that, once clipped, equals the whole area covers it. The caller then
            // invalidates the area as it is and builds no region.
            if (EqualRect(&i, &area)) {
                out.clear();
                return true;
            }
            out.push_back(i);
        }
        return false;
    }

private:
    std::vector<RECT> rects_;
    LONG tallest_ = 0;
};

// placed must be sorted for the binary search. A moved window is invalidated whole with its
// children, and its subtree is not walked. Any other window gets only the uncovered parts that
// cross its reachable area, without children, and the walk recurses into each child itself.
// scratch is reused across all calls.
void InvalidateBatchIn(Window* w, const BatchRects& uncovered, const std::vector<HWND>& placed,
                       std::vector<RECT>& scratch) {
    if (!(w->style & WS_VISIBLE)) return;
    const RECT reach = ReachableOnScreen(w);
    if (std::binary_search(placed.begin(), placed.end(), w->handle)) {
        // Moved: whole, with its children, as InvalidateWhole after a single move.
        InvalidateScreenArea(w, Region(reach), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    constexpr UINT Flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN;
    if (uncovered.Crossing(reach, scratch)) InvalidateScreenArea(w, Region(reach), Flags);
    else if (!scratch.empty()) InvalidateScreenArea(w, Region::FromRects(scratch), Flags);
    for (Window* c = w->firstChild; c; c = c->next) InvalidateBatchIn(c, uncovered, placed, scratch);
}

}  // namespace

void InvalidateBatchWithin(Window* top, std::vector<RECT> uncovered, std::vector<HWND> placed) {
    // The rectangle list is sorted once for the whole walk.
    if ((uncovered.empty() && placed.empty()) || !IsReallyVisible(top)) return;
    const BatchRects sorted(std::move(uncovered));
    std::sort(placed.begin(), placed.end());
    std::vector<RECT> scratch;
    InvalidateBatchIn(top, sorted, placed, scratch);
}

// The desktop keeps no update region, so it is painted at once. Every top-level window except
// `except` gets the area with its frame and all its children.
void InvalidateUncovered(const Region& exposed, const Window* except) {
    if (exposed.IsEmpty()) return;
    PaintDesktop(exposed);
    for (Window* t = Desktop()->firstChild; t; t = t->next)
        if (t != except) InvalidateScreenArea(t, exposed, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Handles are copied first and rechecked with Live, since a WM_SYSCOLORCHANGE handler may destroy
// windows. The whole screen then repaints in the new colours.
void BroadcastSysColorChange() {
    std::vector<HWND> tops;
    for (Window* t = Desktop()->firstChild; t; t = t->next) tops.push_back(t->handle);
    for (HWND t : tops)
        if (Live(t)) SendMessageA(t, WM_SYSCOLORCHANGE, 0, 0);
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void InvalidateWhole(HWND hwnd) {
    Window* w = Live(hwnd);
    if (!w) return;
    // The whole window rectangle with RDW_FRAME, so the frame repaints too.
    InvalidateScreenArea(w, Region(WindowRectOnScreen(w)), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void DefaultPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the window, which is all the default WM_PAINT does.
    if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
}

LRESULT DefaultEraseBackground(HWND hwnd, HDC dc) {
    const Window* w = Live(hwnd);
    if (!w || !w->cls || !w->cls->background || !dc) return 0;
    RECT box;
    // The clip box of a BeginPaint DC is the bounding box of the update region, so the whole box
    // is filled, not only the region's exact shape. Returning 1 makes BeginPaint report the
    // background as erased.
    if (GetClipBox(dc, &box) == ERROR) return 0;
    FillRect(dc, &box, w->cls->background);  // COLOR_x + 1 stands for a system colour
    return 1;
}

// Deletes every handed-out DC under the lock, drops the update lock, the presenter and the
// overlay, and repaints the whole screen as bare desktop.
void ResetPainting() {
    std::lock_guard lock(DcListLock());
    for (auto& [dc, record] : HandedOut()) DeleteDC(dc);
    HandedOut().clear();
    g_locked = nullptr;
    Frame().presenter = nullptr;
    ResetScreenOverlay();
    ScreenBuffer();
    PaintDesktop(Region(ScreenBounds()));
}

void SetScreenPresenter(ScreenPresenter* presenter) { Frame().presenter = presenter; }

const Surface& ScreenSurface() { return ScreenBuffer(); }

COLORREF ScreenPixel(int x, int y) {
    const Surface& s = ScreenBuffer();
    const RECT b = ScreenBounds();
    if (x < b.left || y < b.top || x >= b.right || y >= b.bottom) return CLR_INVALID;
    // The top byte of the pixel is masked off before conversion. Points off the virtual screen
    // give CLR_INVALID.
    return ToColorRef(s.Row(y - b.top)[x - b.left] & 0xFFFFFF);
}

}  // namespace kxp

using namespace kxp;

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    // For the desktop (null hwnd), rect and region are in screen coordinates. For any other window
    // they are client-relative and shifted here.
    Window* w = hwnd ? Checked(hwnd) : Desktop();
    if (!w) return FALSE;
    if (w == Desktop()) {
        // The whole screen: every top-level window, and the bare desktop at once.
        Region area(rect ? *rect : ScreenBounds());
        if (region)
            if (const Region* r = RegionOf(region)) area = *r;
        // The bare desktop is repainted at once. Top-level windows receive the area only with
        // RDW_ALLCHILDREN; otherwise only the immediate painting below reaches them.
        if (flags & RDW_INVALIDATE) PaintDesktop(area);
        std::vector<HWND> tops;
        for (Window* t = Desktop()->firstChild; t; t = t->next) {
            if (flags & RDW_ALLCHILDREN) InvalidateScreenArea(t, area, flags | RDW_FRAME);
            tops.push_back(t->handle);
        }
        if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
            for (HWND t : tops) PaintNow(t, flags | RDW_ALLCHILDREN);
        return TRUE;
    }
    const RECT client = ClientRectOnScreen(w);
    Region area;
    if (region) {
        const Region* r = RegionOf(region);
        if (!r) return FALSE;
        area = *r;
        area.Offset(client.left, client.top);
    } else if (rect) {
        RECT r = *rect;
        OffsetRect(&r, client.left, client.top);
        area = Region(r);
    } else {
        // With neither region nor rect, the whole client area is used, or the whole window when
        // RDW_FRAME is set.
        area = Region((flags & RDW_FRAME) ? WindowRectOnScreen(w) : client);
    }
    // Without RDW_FRAME nothing outside the client is touched, whatever was passed.
    if (!(flags & RDW_FRAME)) area = area.Clipped(client);
    InvalidateScreenArea(w, area, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hwnd, flags);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    // A null hwnd means the whole screen, so every window and its frame is included.
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0) | (hwnd ? 0 : RDW_ALLCHILDREN | RDW_FRAME));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// Validation never reaches children.
BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL ValidateRgn(HWND hwnd, HRGN region) { return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    // With erase set, a pending WM_ERASEBKGND is sent first. That can destroy the window, hence
    // the second lookup. The box is returned in client coordinates, cut to the client size.
    if (erase && w->paint.erase) PaintNow(hwnd, RDW_ERASENOW | RDW_NOCHILDREN);
    if (!(w = Live(hwnd))) return FALSE;
    const RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT box = w->paint.update.IsEmpty() ? RECT{0, 0, 0, 0} : w->paint.update.Box();
    IntersectRect(&box, &box, &client);
    if (rect) *rect = box;
    return IsRectEmpty(&box) ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    Window* w = Checked(hwnd);
    Region* out = RegionOf(region);
    if (!w || !out) return ERROR;
    if (erase && w->paint.erase) PaintNow(hwnd, RDW_ERASENOW | RDW_NOCHILDREN);
    if (!(w = Live(hwnd))) return ERROR;
    *out = w->paint.update;
    return RegionType(*out);
}

BOOL UpdateWindow(HWND hwnd) {
    if (!Checked(hwnd)) return FALSE;
    // Sends WM_PAINT now to the window and to each descendant with paint pending.
    PaintNow(hwnd, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

int ExcludeUpdateRgn(HDC dc, HWND hwnd) {
    Window* w = Checked(hwnd);
    if (!w) return ERROR;
    // A temporary region carries the update region, in client coordinates, into ExtSelectClipRgn
    // and is deleted after the call.
    HRGN h = CreateRectRgn(0, 0, 0, 0);
    *RegionOf(h) = w->paint.update;
    const int type = ExtSelectClipRgn(dc, h, RGN_DIFF);
    DeleteObject(h);
    return type;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    // Every DC draws straight into the framebuffer. Its origin is the client or window corner, and
    // its clip is the visible region, both relative to the buffer's top-left. The desktop DC
    // covers the whole screen without window clipping.
    const Surface& surface = ScreenBuffer();
    const RECT bounds = ScreenBounds();
    Window* w = hwnd ? Checked(hwnd) : Desktop();
    if (!w) return nullptr;
    Region visible;
    POINT origin{0, 0};
    if (w == Desktop()) {
        visible = Region(bounds);
        origin = POINT{0, 0};
    } else {
        const bool whole = (flags & DCX_WINDOW) != 0;
        // The DCX clip flags only add to the window's own clip styles; they cannot turn them off.
        const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
        const bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (w->style & WS_CLIPSIBLINGS);
        visible = VisibleRegion(w, whole, clipChildren, clipSiblings);
        const RECT area = whole ? WindowRectOnScreen(w) : ClientRectOnScreen(w);
        origin = POINT{area.left, area.top};
        if ((flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) && clip) {
            // The clip region is given relative to the DC origin and is shifted to the screen
            // before it is combined.
            if (const Region* r = RegionOf(clip)) {
                Region shifted = *r;
                shifted.Offset(origin.x, origin.y);
                if (flags & DCX_INTERSECTRGN) visible &= shifted;
                else visible -= shifted;
            }
        }
        if (flags & DCX_INTERSECTUPDATE) visible &= UpdateOnScreen(w);
        const Window* locked = Live(g_locked);
        // A window locked by LockWindowUpdate, or any of its descendants, draws nowhere unless the
        // caller passes DCX_LOCKWINDOWUPDATE.
        if (locked && (w == locked || IsDescendant(locked, w)) && !(flags & DCX_LOCKWINDOWUPDATE)) visible = Region();
    }
    visible.Offset(-bounds.left, -bounds.top);
    HDC dc = CreateSurfaceDC(surface, POINT{origin.x - bounds.left, origin.y - bounds.top}, visible);
    if (dc) {
        RECT box = visible.IsEmpty() ? RECT{0, 0, 0, 0} : visible.Box();
        OffsetRect(&box, bounds.left, bounds.top);
        {
            std::lock_guard lock(DcListLock());
            // The record lets ReleaseDC find the box to end screen drawing on and to report to the
            // presenter.
            HandedOut()[dc] = DcRecord{hwnd, box};
        }
        BeginScreenDrawing(box);  // an overlay over the screen is lifted until the DC is released
    }
    return dc;
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE); }

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_WINDOW); }

// Returns 0 for a DC not handed out by GetDCEx. The entry is removed under the lock, but the DC is
// deleted and the presenter told after the lock is released.
int ReleaseDC(HWND, HDC dc) {
    RECT box{};
    {
        std::lock_guard lock(DcListLock());
        auto& dcs = HandedOut();
        const auto it = dcs.find(dc);
        if (it == dcs.end()) return 0;
        box = it->second.screenBox;
        dcs.erase(it);
    }
    DeleteDC(dc);
    EndScreenDrawing(box);
    if (!IsRectEmpty(&box)) NotifyPresenter(box);
    return 1;
}

namespace {

// The screen device by name: the display driver, device or both may name it (any case).
bool NamesDisplay(LPCSTR driver, LPCSTR device) {
    // ("display", null), ("DISPLAY", "") and (null, "Display") match; (null, null) does not.
    const auto is = [](LPCSTR s) { return s && strcasecmp(s, "DISPLAY") == 0; };
    return (is(driver) && (!device || is(device) || !*device)) || (!driver && is(device));
}

// Screen DCs cover the whole virtual screen and are not recorded, so ReleaseDC ignores them. An
// information context gets an empty visible region, so it draws no pixel.
HDC CreateScreenDC(LPCSTR driver, LPCSTR device, bool drawable) {
    if (!NamesDisplay(driver, device)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const RECT bounds = ScreenBounds();
    const Region visible = drawable ? Region(RECT{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top}) : Region();
    return CreateSurfaceDC(ScreenBuffer(), POINT{-bounds.left, -bounds.top}, visible);
}

}  // namespace

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA*) { return CreateScreenDC(driver, device, true); }

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA*) { return CreateScreenDC(driver, device, false); }

HWND WindowFromDC(HDC dc) {
    std::lock_guard lock(DcListLock());
    const auto it = HandedOut().find(dc);
    return it == HandedOut().end() ? nullptr : it->second.hwnd;
}

namespace {

// Hides a window's caret while its pixels move; shown again however the scrolling ends.
class CaretHiddenForPaint {
public:
    // The show is in the destructor, so an early return or an exception still shows the caret
    // again.
    explicit CaretHiddenForPaint(HWND hwnd) : hwnd_(hwnd) { HideCaretForPaint(hwnd); }
    ~CaretHiddenForPaint() { ShowCaretAfterPaint(hwnd_); }
    CaretHiddenForPaint(const CaretHiddenForPaint&) = delete;
    CaretHiddenForPaint& operator=(const CaretHiddenForPaint&) = delete;

private:
    HWND hwnd_;
};

// BeginPaint's work once the caret is hidden.
HDC BeginPaintShown(HWND hwnd, PAINTSTRUCT& out) {
    PAINTSTRUCT* ps = &out;
    *ps = PAINTSTRUCT{};
    Window* w = Live(hwnd);
    // 1. The frame first.
    if (w->paint.frame) {
        w->paint.frame = false;
        SendMessageA(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = Live(hwnd))) return nullptr;
    }
    // 2. The update region becomes the DC's clip and the window is valid from here on.
    const Region update = UpdateOnScreen(w);
    // The window is validated before WM_ERASEBKGND and before the caller paints. Invalidation
    // during painting therefore starts a new pending update instead of being lost.
    const bool erase = w->paint.erase;
    w->paint.update.SetEmpty();
    w->paint.erase = false;
    w->paint.internal = false;
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    Region* r = RegionOf(clip);
    *r = update;
    const RECT client = ClientRectOnScreen(w);
    r->Offset(-client.left, -client.top);
    // The clip is the update region in client coordinates. An internal paint with an empty update
    // yields a DC that draws nothing.
    HDC dc = GetDCEx(hwnd, clip, DCX_CACHE | DCX_INTERSECTRGN);
    DeleteObject(clip);
    ps->hdc = dc;
    RECT box = update.IsEmpty() ? RECT{0, 0, 0, 0} : update.Box();
    OffsetRect(&box, -client.left, -client.top);
    const RECT clientLocal{0, 0, client.right - client.left, client.bottom - client.top};
    IntersectRect(&ps->rcPaint, &box, &clientLocal);
    // 3. The background, unless the procedure leaves it to the painting code.
    if (erase && dc) ps->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = Checked(hwnd);
    if (!w || !ps) return nullptr;
    // The caret stays hidden until EndPaint; a procedure that throws while this runs ends the painting here.
    HideCaretForPaint(hwnd);
    // BeginPaintShown zeroes *ps first and sets hdc only once the DC exists, so a throw from
    // WM_NCPAINT leaves no DC to release.
    try {
        return BeginPaintShown(hwnd, *ps);
    } catch (...) {
        if (ps->hdc) ReleaseDC(hwnd, ps->hdc);
        ShowCaretAfterPaint(hwnd);
        throw;
    }
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    // After a failed BeginPaint the DC is null; ReleaseDC returns 0 for it, as for any DC it does
    // not know.
    ReleaseDC(hwnd, ps->hdc);
    ShowCaretAfterPaint(hwnd);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
    if (hwnd) {
        // Only one window may be locked at a time. A second lock fails while the first locked
        // window is alive; a destroyed one no longer blocks.
        if (!Checked(hwnd) || (g_locked && Live(g_locked))) return FALSE;
        g_locked = hwnd;
        return TRUE;
    }
    const HWND old = g_locked;
    g_locked = nullptr;
    // What was drawn meanwhile went nowhere: the window paints again.
    if (Live(old)) RedrawWindow(old, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    Window* w = Checked(hwnd);
    if (!w) return 0;
    // Measured before the shape changes, so InvalidateAfterGeometry can repaint both the uncovered
    // area and the window itself. A handle that is not a region returns 0 and is left to the
    // caller.
    const Region before = ShownArea(w);
    if (region) {
        const Region* r = RegionOf(region);
        if (!r) return 0;
        w->paint.shape = *r;
        w->hasRegion = true;
        DeleteObject(region);  // the window owns the region from now on
    } else {
        w->paint.shape.SetEmpty();
        w->hasRegion = false;
    }
    if (redraw) InvalidateAfterGeometry(w, before, true);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    const Window* w = Checked(hwnd);
    Region* out = RegionOf(region);
    // ERROR when no shape was set; the shape is returned in window coordinates.
    if (!w || !out || !w->hasRegion) return ERROR;
    *out = w->paint.shape;
    return RegionType(*out);
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clipRect, HRGN updateRgn, RECT* updateRect,
                   UINT flags) {
    Window* w = Checked(hwnd);
    if (!w) return ERROR;
    const RECT clientScreen = ClientRectOnScreen(w);
    const RECT clientLocal{0, 0, clientScreen.right - clientScreen.left, clientScreen.bottom - clientScreen.top};
    // Pixels are moved in the framebuffer directly, in client coordinates. area is the client cut
    // by the scroll and clip rectangles; source is the part of it visible on screen; dest is
    // source moved by dx, dy, cut again to area and to what is visible.
    RECT area = clientLocal;
    if (scroll) IntersectRect(&area, &area, scroll);
    if (clipRect) IntersectRect(&area, &area, clipRect);
    const CaretHiddenForPaint caretHidden(hwnd);
    // 1. The pixels: what shows of the area moves by dx, dy within the area.
    Region visible = VisibleRegion(w, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
    visible.Offset(-clientScreen.left, -clientScreen.top);
    Region source = Region(area) &= visible;
    Region dest = source;
    dest.Offset(dx, dy);
    dest = dest.Clipped(area) &= visible;
    if (!dest.IsEmpty()) {
        // The drawing scope spans both the source box and the destination box, in screen
        // coordinates.
        RECT moved = Region(source).Box();
        OffsetRect(&moved, clientScreen.left, clientScreen.top);
        RECT destBox = dest.Box();
        OffsetRect(&destBox, clientScreen.left, clientScreen.top);
        UnionRect(&moved, &moved, &destBox);
        const ScreenDrawingScope drawing(moved);
        // The source pixels are copied aside first: source and destination overlap.
        const Surface& s = ScreenBuffer();
        const RECT b = ScreenBounds();
        // Only the source of pixels that land in dest is copied: dest's box moved back by dx, dy,
        // in buffer coordinates. With dy of -10 and a dest box starting at client row 0, copying
        // starts at client row 10.
        RECT from = dest.Box();
        OffsetRect(&from, clientScreen.left - dx - b.left, clientScreen.top - dy - b.top);
        const int width = from.right - from.left;
        std::vector<Pixel> copy(std::size_t(width) * std::size_t(from.bottom - from.top));
        for (LONG y = from.top; y < from.bottom; ++y)
            std::copy(s.Row(int(y)) + from.left, s.Row(int(y)) + from.right, copy.data() + std::size_t(y - from.top) * std::size_t(width));
        for (const RECT& r : dest.Rects())
            for (LONG y = r.top; y < r.bottom; ++y) {
                // sy and sx index the copy: the destination point moved back by dx, dy, converted
                // to buffer coordinates, minus the copy's top-left.
                const LONG sy = y - dy + clientScreen.top - b.top - from.top;
                const LONG sx = r.left - dx + clientScreen.left - b.left - from.left;
                const Pixel* src = copy.data() + std::size_t(sy) * std::size_t(width) + sx;
                std::copy(src, src + (r.right - r.left), s.Row(int(y + clientScreen.top - b.top)) + (r.left + clientScreen.left - b.left));
            }
        RECT box = dest.Box();
        OffsetRect(&box, clientScreen.left, clientScreen.top);
        NotifyPresenter(box);
    }
    // 2. A pending update inside the area moves along with the pixels.
    if (!w->paint.update.IsEmpty()) {
        // The part of the pending update inside area is shifted and cut back to area; the part
        // outside area stays where it is.
        Region inside = w->paint.update.Clipped(area);
        w->paint.update -= Region(area);
        inside.Offset(dx, dy);
        w->paint.update |= inside.Clipped(area);
    }
    // 3. What the move left uncovered.
    Region uncovered = Region(area) -= dest;
    if (flags & SW_INVALIDATE) {
        w->paint.update |= uncovered;
        if (flags & SW_ERASE) w->paint.erase = true;
        if (!uncovered.IsEmpty()) MarkPending(w);
    }
    // The update region and rectangle report uncovered in client coordinates, whether or not
    // SW_INVALIDATE is set.
    if (Region* out = RegionOf(updateRgn)) *out = uncovered;
    if (updateRect) *updateRect = uncovered.IsEmpty() ? RECT{0, 0, 0, 0} : uncovered.Box();
    // 4. Children move with the contents.
    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> kids;
        for (Window* c = w->firstChild; c; c = c->next)
            if (!scroll || [&] { RECT i; return IntersectRect(&i, &c->window, scroll) != FALSE; }()) kids.push_back(c->handle);
        for (HWND k : kids)
            if (Window* c = Live(k))
                SetWindowPosCore(k, nullptr, c->window.left + dx, c->window.top + dy, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return RegionType(uncovered);
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    // Children scroll along only when the whole client scrolls. The uncovered part is always
    // invalidated and erased.
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRgn, RECT* updateRect) {
    // Copies within the DC and computes the uncovered part, but invalidates nothing. Area
    // 0,0,100,100 with dy 20 and no clip gives dest 0,20,100,100 and uncovered 0,0,100,20.
    RECT area;
    if (scroll) area = *scroll;
    else if (clip) area = *clip;
    else if (GetClipBox(dc, &area) == ERROR) return FALSE;
    RECT limit = clip ? *clip : area;
    RECT dest = area;
    OffsetRect(&dest, dx, dy);
    IntersectRect(&dest, &dest, &limit);
    if (!IsRectEmpty(&dest))
        BitBlt(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, dc, dest.left - dx, dest.top - dy, SRCCOPY);
    RECT whole;
    IntersectRect(&whole, &area, &limit);
    Region uncovered = Region(whole) -= Region(dest);
    if (Region* out = RegionOf(updateRgn)) *out = uncovered;
    if (updateRect) *updateRect = uncovered.IsEmpty() ? RECT{0, 0, 0, 0} : uncovered.Box();
    return TRUE;
}
