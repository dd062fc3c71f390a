// The window tree: linking in z-order, parents and owners, walking and enumerating, finding windows by
// name or by point.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_access.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kxp {
namespace {

// Snapshots of the tree, taken under the process lock: other threads link and unlink their windows, and
// the callers' callbacks may create and destroy windows. Message-only windows are no top-level windows.
std::vector<HWND> ChildHandles(const Window* parent) {
    // The handles are collected under the lock, but the callbacks run after it is released, so a
    // window may be gone by the time its turn comes. Each caller therefore checks every handle
    // again with Live before using it.
    std::lock_guard lock(WmLock());
    std::vector<HWND> out;
    for (const Window* c = parent->firstChild; c; c = c->next)
        if (!c->messageOnly) out.push_back(c->handle);
    return out;
}

// The caller must already hold WmLock. The order is depth-first: each child comes before its own
// descendants and before its next sibling, so for A with children B(C) and D the order is B, C, D.
// A message-only child is skipped together with its whole subtree.
void CollectDescendantsLocked(const Window* parent, std::vector<HWND>& out) {
    for (const Window* c = parent->firstChild; c; c = c->next) {
        if (c->messageOnly) continue;
        out.push_back(c->handle);
        CollectDescendantsLocked(c, out);
    }
}

// The rectangle test comes first. When the window has a region, the point is made relative to the
// window's top-left corner before the shape is asked, so screen (110,220) in a window at (100,200)
// asks the shape about (10,20).
bool Contains(const Window* w, POINT screen) {
    const RECT r = WindowRectOnScreen(w);
    if (!PtInRect(&r, screen)) return false;
    return !w->hasRegion || w->paint.shape.Contains(screen.x - r.left, screen.y - r.top);
}

// Children are walked from firstChild, where LinkBelow with no window above places a window, so
// the first child that takes the point is the topmost one. The search goes deeper only when the
// point lies in a child's client area. A point on a child's frame stops at that child. Null means
// no child took the point.
Window* DeepestAt(Window* container, POINT screen, const std::vector<Window*>& skip) {
    for (Window* c = container->firstChild; c; c = c->next) {
        if (!(c->style & WS_VISIBLE) || c->messageOnly || std::find(skip.begin(), skip.end(), c) != skip.end()) continue;
        if (!Contains(c, screen)) continue;
        // Returning null here makes the caller at the line below fall through and return its own
        // window. No later sibling is tried, because the disabled child already covers the point.
        if (c->IsChild() && (c->style & WS_DISABLED)) return nullptr;  // the container takes the point
        const RECT client = ClientRectOnScreen(c);
        if (PtInRect(&client, screen)) {
            if (Window* deeper = DeepestAt(c, screen, skip)) return deeper;
        }
        return c;
    }
    return nullptr;
}

// A null className or windowName matches any window, and when both are given both must match. An
// IS_INTRESOURCE class name is an atom carried in the pointer and is compared with the class atom.
// A window without a class fails any class filter.
bool NameMatches(const Window* w, LPCSTR className, LPCSTR windowName) {
    if (className) {
        if (!w->cls) return false;
        if (IS_INTRESOURCE(className)) {
            if (w->cls->atom != ATOM(reinterpret_cast<ULONG_PTR>(className))) return false;
        } else if (!EqualNoCase(w->cls->name, className)) {
            return false;
        }
    }
    return !windowName || EqualNoCase(w->text, windowName);
}

}  // namespace

// Linking takes the process lock: other threads walk the top-level windows (input routing, broadcasts).
void LinkBelow(Window* parent, Window* w, Window* above) {
    // Inserts w right after `above` in the sibling list, or at the head when `above` is null. w
    // must not be linked anywhere, since its prev and next are overwritten. For example, the list
    // A,B with above = A becomes A,w,B.
    std::lock_guard lock(WmLock());
    w->parent = parent;
    w->prev = above;
    w->next = above ? above->next : parent->firstChild;
    if (w->next) w->next->prev = w;
    else parent->lastChild = w;
    if (above) above->next = w;
    else parent->firstChild = w;
}

// With an empty list lastChild is null, so w becomes both firstChild and lastChild.
void LinkAtBottom(Window* parent, Window* w) { LinkBelow(parent, w, parent->lastChild); }

// A window without a parent is not linked, so there is nothing to do. The parent field is kept,
// and the parent's head and tail pointers are repaired when w sat at either end.
void Unlink(Window* w) {
    std::lock_guard lock(WmLock());
    Window* parent = w->parent;
    if (!parent) return;
    if (w->prev) w->prev->next = w->next;
    else parent->firstChild = w->next;
    if (w->next) w->next->prev = w->prev;
    else parent->lastChild = w->prev;
    w->next = w->prev = nullptr;
}

// The walk starts at w's parent, so a window is not its own descendant, and a null w gives false.
bool IsDescendant(const Window* ancestor, const Window* w) {
    for (w = w ? w->parent : nullptr; w; w = w->parent)
        if (w == ancestor) return true;
    return false;
}

// A window that is not top-level only moves to the head of its siblings. A top-level window is
// relinked under the run of topmost windows at the head unless it is topmost itself, and then the
// windows it owns are raised above it.
void RaiseTopLevel(Window* w) {
    Window* desktop = Desktop();
    if (w->parent != desktop) {
        Unlink(w);
        LinkBelow(w->parent, w, nullptr);
        return;
    }
    // The windows it owns, bottom first, to raise above it afterwards in the same order.
    std::vector<Window*> owned;
    // Walking up from lastChild collects the owned windows bottom first. If O1 lies above O2, they
    // are collected as O2, O1, and raising them in that order leaves O1 on top again.
    for (Window* c = desktop->lastChild; c; c = c->prev)
        if (c->owner == w && c != w) owned.push_back(c);
    Unlink(w);
    Window* above = nullptr;
    if (!(w->exStyle & WS_EX_TOPMOST))
        for (Window* c = desktop->firstChild; c && (c->exStyle & WS_EX_TOPMOST); c = c->next) above = c;
    LinkBelow(desktop, w, above);
    // The call recurses, so each owned window also brings the windows it owns above it.
    for (Window* o : owned) RaiseTopLevel(o);
}

// The deepest-window search is repeated, each time skipping the windows that answered
// HTTRANSPARENT, so the point falls through to whatever lies beneath them. Only windows of the
// calling thread are sent WM_NCHITTEST. Windows of other threads count as HTCLIENT.
Window* HitTestAt(POINT screen, LRESULT& hit) {
    std::vector<Window*> skip;
    for (;;) {
        Window* w = DeepestAt(Desktop(), screen, skip);
        if (!w) {
            hit = HTNOWHERE;
            return nullptr;
        }
        const HWND h = w->handle;
        // A hit-test code is an int, whatever width the procedure answered it in.
        hit = w->threadId == CurrentThreadIdFast()
                  ? LRESULT(int(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y))))))
                  : HTCLIENT;
        // The window procedure may have destroyed the window, so the handle is resolved again. If
        // it is gone, the loop searches again with the same skip list.
        w = Live(h);
        if (!w) continue;  // destroyed while answering: look again
        if (hit != HTTRANSPARENT) return w;
        skip.push_back(w);
    }
}

}  // namespace kxp

using namespace kxp;

// A child window reports its parent, or null when the parent is the desktop. A popup reports its
// owner. Any other top-level window gives null, even when it has an owner.
HWND GetParent(HWND hwnd) {
    const RecordReadScope scope(hwnd);
    const Window* w = Checked(hwnd);
    if (!w) return nullptr;
    if (w->IsChild()) return w->parent && w->parent != Desktop() ? w->parent->handle : nullptr;
    if (w->style & WS_POPUP) return w->owner ? w->owner->handle : nullptr;
    return nullptr;
}

// The desktop has no ancestor. GA_ROOTOWNER starts from the top-level window and follows owners
// until it reaches a window with none. Unknown flags give null without setting an error.
HWND GetAncestor(HWND hwnd, UINT flags) {
    const RecordReadScope scope(hwnd);
    Window* w = Checked(hwnd);
    if (!w || w == Desktop()) return nullptr;
    switch (flags) {
    case GA_PARENT: return w->parent ? w->parent->handle : nullptr;
    case GA_ROOT: return TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
        Window* root = TopLevelOf(w);
        while (root->owner) root = root->owner;
        return root->handle;
    }
    default: return nullptr;
    }
}

// A null newParent means the desktop. Moving a window under itself or under one of its descendants
// would make a cycle in the tree, so that is refused with ERROR_INVALID_PARAMETER.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = Checked(child);
    Window* p = newParent ? Checked(newParent) : Desktop();
    if (!w || !p || w == Desktop()) return nullptr;
    if (p == w || IsDescendant(w, p)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Window* old = w->parent;
    const HWND oldHandle = old ? old->handle : nullptr;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (wasVisible) SetWindowPosCore(child, nullptr, 0, 0, 0, 0,
                                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Hiding the window sends messages that can destroy either window, so both are resolved again.
    // If either is gone, the old parent is still returned.
    w = Live(child);
    p = newParent ? Live(newParent) : Desktop();
    if (!w || !p) return oldHandle;
    Unlink(w);
    LinkBelow(p, w, nullptr);
    // A window moved to the desktop loses its owner. It is then placed at the top of its new
    // siblings and shown again if it was visible before.
    if (p == Desktop()) w->owner = nullptr;
    SetWindowPosCore(child, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | (wasVisible ? SWP_SHOWWINDOW : 0));
    return oldHandle == DesktopHandle() ? DesktopHandle() : oldHandle;
}

// The walk goes up only while each window is a child window, so a top-level window is never
// reported as anyone's child, and ownership never counts. The whole check runs under the lock.
BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard lock(WmLock());
    const Window* p = Live(parent);
    const Window* w = Live(hwnd);
    if (!p || !w) return FALSE;
    // Only through a chain of child windows.
    for (const Window* c = w; c && c->IsChild(); c = c->parent)
        if (c->parent == p) return TRUE;
    return FALSE;
}

// GW_HWNDFIRST and GW_HWNDLAST are relative to w's siblings, and a window without a parent returns
// itself. GW_ENABLEDPOPUP always gives null. An unknown cmd sets ERROR_INVALID_PARAMETER.
HWND GetWindow(HWND hwnd, UINT cmd) {
    const RecordReadScope scope(hwnd);
    const Window* w = Checked(hwnd);
    if (!w) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return w->parent ? w->parent->firstChild->handle : w->handle;
    case GW_HWNDLAST: return w->parent ? w->parent->lastChild->handle : w->handle;
    case GW_HWNDNEXT: return w->next ? w->next->handle : nullptr;
    case GW_HWNDPREV: return w->prev ? w->prev->handle : nullptr;
    case GW_OWNER: return w->owner ? w->owner->handle : nullptr;
    case GW_CHILD: return w->firstChild ? w->firstChild->handle : nullptr;
    case GW_ENABLEDPOPUP: return nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    const RecordReadScope scope(hwnd);
    // A null hwnd means the desktop, which gives the head of the top-level list.
    const Window* w = hwnd ? Checked(hwnd) : Desktop();
    return w && w->firstChild ? w->firstChild->handle : nullptr;
}

HWND GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

// Handles are visited in z-order from the top, and destroyed ones are skipped silently. A callback
// that returns FALSE stops the walk and makes the function return FALSE. Windows created during
// the walk are not visited.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    for (HWND h : ChildHandles(Desktop()))
        if (Live(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    // No parent: the top-level windows only, as EnumWindows.
    if (!parent) return EnumWindows(proc, lParam);
    // Every descendant is visited, depth-first, and not just the direct children. An invalid
    // parent gives FALSE before any callback runs.
    std::vector<HWND> all;
    {
        // The lock before the check: the parent cannot go between them.
        std::lock_guard lock(WmLock());
        const Window* p = Checked(parent);
        if (!p) return FALSE;
        CollectDescendantsLocked(p, all);
    }
    for (HWND h : all)
        if (Live(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    // Only top-level windows of that thread are visited; their child windows are not.
    std::vector<HWND> mine;
    {
        std::lock_guard lock(WmLock());
        for (const Window* c = Desktop()->firstChild; c; c = c->next)
            if (c->threadId == threadId && !c->messageOnly) mine.push_back(c->handle);
    }
    for (HWND h : mine)
        if (Live(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

// Titles and class names compare without case. HWND_MESSAGE as the parent searches the message-only
// windows, which no other search sees.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    // The desktop's child list holds both normal and message-only windows. Under the desktop, this
    // flag picks which kind is searched. Under any other parent, every child is searched.
    const bool messageOnly = parent == HWND_MESSAGE;
    // The lock first: a parent that another thread destroys cannot go between the check and the walk.
    std::lock_guard lock(WmLock());
    const Window* p = (parent && !messageOnly) ? Checked(parent) : Desktop();
    if (!p) return nullptr;
    const Window* c = p->firstChild;
    // childAfter must be a child of p and, under the desktop, of the same kind. The search resumes
    // at its next sibling, so calls that each pass the previous result walk through all matches.
    if (childAfter) {
        const Window* after = Live(childAfter);
        if (!after || after->parent != p || (p == Desktop() && after->messageOnly != messageOnly)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        c = after->next;
    }
    for (; c; c = c->next)
        if ((p != Desktop() || c->messageOnly == messageOnly) && NameMatches(c, className, windowName)) return c->handle;
    return nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) { return FindWindowExA(nullptr, nullptr, className, windowName); }

HWND WindowFromPoint(POINT pt) {
    LRESULT hit = 0;
    Window* w = HitTestAt(pt, hit);
    return w ? w->handle : nullptr;
}

// Only direct children are tested, in sibling order, with no descent into grandchildren. The
// desktop is exempt from the client-area check. When no child contains the point, the parent
// itself is returned. CWP_ALL skips nothing.
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
    std::lock_guard lock(WmLock());  // the children belong to other threads too
    const Window* p = Checked(parent);
    if (!p) return nullptr;
    RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (p != Desktop() && !PtInRect(&client, pt)) return nullptr;
    for (const Window* c = p->firstChild; c; c = c->next) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
        if (PtInRect(&c->window, pt)) return c->handle;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

HWND RealChildWindowFromPoint(HWND parent, POINT pt) {
    const Window* p = Checked(parent);
    if (!p) return nullptr;
    // The origin turns the point into screen coordinates for WM_NCHITTEST. Children that answer
    // HTTRANSPARENT are passed over.
    const POINT origin = ClientOrigin(p);
    const POINT screen{pt.x + origin.x, pt.y + origin.y};
    for (const Window* c = p->firstChild; c; c = c->next) {
        if (!(c->style & WS_VISIBLE) || !PtInRect(&c->window, pt)) continue;
        const HWND h = c->handle;
        if (int(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y))))) !=
            int(HTTRANSPARENT))
            return h;
        // The hit test runs the child's procedure, which can destroy either window. A parent that
        // is gone gives null. A child that is gone gives the parent, since its next link is lost.
        if (!Live(parent)) return nullptr;
        c = Live(h);
        if (!c) return parent;
    }
    return parent;
}
