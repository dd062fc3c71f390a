// Creating and destroying windows, with the messages in the order the framework counts on.
//
// CreateWindowEx: WM_GETMINMAXINFO (sizeable and overlapped top-level windows), WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY(WM_CREATE) up the parents, then for
// WS_VISIBLE the showing (WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, activation of a top-level window,
// WM_WINDOWPOSCHANGED). The first message goes to the class procedure; a procedure installed while a
// message runs receives the next one.
//
// DestroyWindow: owned windows first, WM_PARENTNOTIFY(WM_DESTROY), hiding (which hands activation on),
// then for the window and each descendant, parents first: capture and focus released (with their
// messages) and WM_DESTROY; finally WM_NCDESTROY to the descendants, children first, and to the window
// last, after which the handles are stale.
//
// Hazards: any of these messages may create or destroy windows, including the one being built or torn
// down; every step looks the handle up again. A procedure that throws leaves through here: creation then
// removes the half-built window without further messages, destruction completes without further messages,
// and the exception continues to the caller.

#include "platform/kernel/kernel.h"
#include "platform/menus/menus.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <vector>

namespace kxp {
namespace {

void ParentNotify(HWND hwnd, UINT event) {
    const Window* w = Live(hwnd);
    if (!w) return;
    const WORD id = WORD(w->id);
    HWND current = hwnd;
    for (;;) {
        const Window* c = Live(current);
        if (!c || !c->IsChild() || (c->exStyle & WS_EX_NOPARENTNOTIFY)) return;
        const Window* p = c->parent;
        if (!p || p == Desktop()) return;
        const HWND parent = p->handle;
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(WORD(event), id), reinterpret_cast<LPARAM>(hwnd));
        current = parent;
    }
}

// Removes a window and its descendants from every table; sends nothing.
void Free(Window* w) {
    while (w->firstChild) Free(w->firstChild);
    const HWND h = w->handle;
    KillWindowTimers(h);
    ForgetTrackingFor(h);
    ReleaseClipboardOwner(h);
    ForgetCaretOf(h);
    if (w->queue) {
        ThreadQueue& q = *w->queue;
        if (q.focus == h) q.focus = nullptr;
        if (q.active == h) q.active = nullptr;
        if (q.capture == h) q.capture = nullptr;
    }
    ForgetCaptureOf(h);
    // Windows it owned lose their owner (they are normally gone already).
    for (Window* c = Desktop()->firstChild; c; c = c->next)
        if (c->owner == w) c->owner = nullptr;
    Unlink(w);
    {
        std::lock_guard lock(WmLock());
        WindowTable().Remove(reinterpret_cast<std::uintptr_t>(h));
        if (w->cls) --w->cls->windows;
    }
    delete w;
}

// WM_NCDESTROY to the descendants, children first, then to the window; then frees it.
void SendNcDestroyAndFree(HWND hwnd) {
    Window* w = Live(hwnd);
    if (!w) return;
    std::vector<HWND> children;
    for (Window* c = w->firstChild; c; c = c->next) children.push_back(c->handle);
    for (HWND c : children) SendNcDestroyAndFree(c);
    if (!Live(hwnd)) return;
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    Window* again = Live(hwnd);
    if (!again) return;
    // A top-level window's identifier is its menu bar, which goes with it.
    if (!again->IsChild() && again->id) DestroyMenu(reinterpret_cast<HMENU>(again->id));
    Free(again);
}

// WM_DESTROY to the window, then to its descendants.
void SendDestroy(HWND hwnd) {
    Window* w = Live(hwnd);
    if (!w) return;
    w->destroying = true;
    OnWindowDestroying(w);
    if (!Live(hwnd)) return;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = Live(hwnd);
    if (!w) return;
    std::vector<HWND> children;
    for (Window* c = w->firstChild; c; c = c->next) children.push_back(c->handle);
    for (HWND c : children) SendDestroy(c);
}

void FreeAfterFailure(HWND hwnd) {
    if (Window* w = Live(hwnd)) Free(w);
}

bool SendsMinMaxAtCreation(DWORD style) {
    return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD));
}

void DefaultPlacement(DWORD style, HWND parent, int& x, int& y, int& cx, int& cy) {
    const bool overlapped = !(style & (WS_POPUP | WS_CHILD));
    if (!overlapped || parent) {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
        return;
    }
    const RECT work = PrimaryWorkArea();
    if (x == CW_USEDEFAULT) {
        // Cascade from the work area's corner, one caption height apart, wrapping after ten windows.
        int existing = 0;
        for (const Window* c = Desktop()->firstChild; c; c = c->next) ++existing;
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
        x = work.left + step * (existing % 10);
        y = work.top + step * (existing % 10);
    }
    if (cx == CW_USEDEFAULT) {
        cx = (work.right - work.left) * 3 / 4;
        cy = (work.bottom - work.top) * 3 / 4;
    }
}

}  // namespace

void DestroyAllWindowsOfThread(DWORD threadId) {
    for (;;) {
        HWND victim = nullptr;
        for (Window* c = Desktop()->firstChild; c; c = c->next)
            if (c->threadId == threadId) victim = c->handle;
        if (!victim) return;
        Window* w = Live(victim);
        if (!DestroyWindow(victim) || Live(victim)) {
            // A window that refuses to go (re-entrant destruction in progress) is removed silently.
            if ((w = Live(victim))) Free(w);
        }
    }
}

void DestroyWindowsOfEndedThread(DWORD threadId) {
    Region uncovered;
    {
        std::lock_guard lock(WmLock());
        for (;;) {
            // The outermost window of the thread: freeing it frees its descendants too.
            Window* victim = nullptr;
            std::vector<Window*> pending{Desktop()};
            while (!victim && !pending.empty()) {
                Window* p = pending.back();
                pending.pop_back();
                for (Window* c = p->firstChild; c; c = c->next) {
                    if (c->threadId == threadId) {
                        victim = c;
                        break;
                    }
                    pending.push_back(c);
                }
            }
            if (!victim) break;
            const bool hadMenu = !victim->IsChild() && victim->id;
            const UINT_PTR menu = victim->id;
            if (IsReallyVisible(victim)) uncovered |= ShownArea(victim);
            Free(victim);
            if (hadMenu) DestroyMenu(reinterpret_cast<HMENU>(menu));
        }
    }
    // What they showed is painted again by the windows below, as after DestroyWindow; outside the lock, as
    // the screen's presenter hears of it.
    InvalidateUncovered(uncovered, nullptr);
}

}  // namespace kxp

using namespace kxp;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    // 1. Class and parent.
    WindowClass* cls = FindClass(className, instance);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Window* parentWindow = Desktop();
    Window* owner = nullptr;
    if (style & WS_CHILD) {
        parentWindow = parent && parent != HWND_MESSAGE ? Live(parent) : nullptr;
        if (!parentWindow) {
            SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
    } else if (parent && parent != HWND_MESSAGE) {
        Window* o = Live(parent);
        if (!o) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        owner = TopLevelOf(o);
    }

    // 2. Styles: an overlapped window always has a caption and clips its siblings.
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    if ((exStyle & WS_EX_DLGMODALFRAME) || (!(style & WS_CHILD) && (style & (WS_DLGFRAME | WS_THICKFRAME))))
        exStyle |= WS_EX_WINDOWEDGE;
    else
        exStyle &= ~WS_EX_WINDOWEDGE;
    const bool showAfter = (style & WS_VISIBLE) != 0;
    // A top-level window without a menu of its own gets its class's menu (WNDCLASS.lpszMenuName), loaded
    // from the class's module; it goes with the window like any menu bar.
    if (!(style & WS_CHILD) && !menu && (cls->menuId || !cls->menuName.empty())) {
        menu = LoadMenuA(cls->instance, cls->menuId ? cls->menuId : cls->menuName.c_str());
    }
    DefaultPlacement(style, (style & WS_CHILD) ? parent : nullptr, x, y, width, height);

    // 3. The record, linked into the tree: children at the bottom (creation order is tab order), top-level
    // windows at the top of their band.
    auto* w = new Window;
    w->cls = cls;
    w->queue = CurrentQueuePtr();
    w->threadId = CurrentThreadIdFast();
    w->proc = cls->proc;
    w->style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    w->exStyle = exStyle;
    w->id = reinterpret_cast<UINT_PTR>(menu);
    w->instance = instance;
    w->extra.assign(std::size_t(cls->wndExtraBytes), std::byte{0});
    w->owner = owner;
    w->messageOnly = parent == HWND_MESSAGE && !(style & WS_CHILD);
    {
        std::lock_guard lock(WmLock());
        const auto value = WindowTable().Add(w, w->threadId);
        if (!value) {
            delete w;
            SetLastError(ERROR_NOT_ENOUGH_QUOTA);
            return nullptr;
        }
        w->handle = reinterpret_cast<HWND>(value);
        ++cls->windows;
    }
    if (style & WS_CHILD) LinkAtBottom(parentWindow, w);
    else {
        LinkBelow(parentWindow, w, nullptr);
        RaiseTopLevel(w);
    }
    const HWND hwnd = w->handle;

    try {
        // 4. Size limits.
        if (SendsMinMaxAtCreation(style)) {
            const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
            if (!Live(hwnd)) return nullptr;
            width = std::clamp<int>(width, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            height = std::clamp<int>(height, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        }
        if (width < 0) width = 0;
        if (height < 0) height = 0;
        w = Live(hwnd);
        w->window = w->client = RECT{x, y, x + width, y + height};
        w->normal = w->window;

        // 5. WM_NCCREATE: refusing it ends the creation.
        CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, LONG(style), windowName, className,
                         exStyle};
        if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
            if (Live(hwnd)) SendNcDestroyAndFree(hwnd);
            return nullptr;
        }
        if (!(w = Live(hwnd))) return nullptr;
        w->created = true;

        // 6. WM_NCCALCSIZE sets the client area.
        RECT rc = w->window;
        SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
        if (!(w = Live(hwnd))) return nullptr;
        w->client = rc;

        // 7. WM_CREATE: -1 destroys the window.
        if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
            if (Live(hwnd)) DestroyWindow(hwnd);
            return nullptr;
        }
        if (!(w = Live(hwnd))) return nullptr;

        // 8. The first size and position.
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(WORD(w->client.right - w->client.left), WORD(w->client.bottom - w->client.top)));
        if (!(w = Live(hwnd))) return nullptr;
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(SHORT(w->client.left)), WORD(SHORT(w->client.top))));
        if (!Live(hwnd)) return nullptr;

        // 9. The parents hear of it.
        ParentNotify(hwnd, WM_CREATE);
        if (!Live(hwnd)) return nullptr;

        // 10. Showing, maximized or minimized when asked.
        if (showAfter) {
            int cmd = SW_SHOW;
            if (style & WS_MAXIMIZE) cmd = SW_SHOWMAXIMIZED;
            else if (style & WS_MINIMIZE) cmd = SW_SHOWMINIMIZED;
            ShowWindow(hwnd, cmd);
        } else if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
            // Hidden: the state and its rectangle only; it is neither activated nor painted until shown.
            PlaceHiddenInState(hwnd, style & (WS_MAXIMIZE | WS_MINIMIZE));
        }
    } catch (...) {
        FreeAfterFailure(hwnd);
        throw;
    }
    return Live(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    if (w == Desktop() || ReportForeignThread("DestroyWindow", hwnd)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (w->destroying) return TRUE;  // already on its way: nested calls are harmless
    w->destroying = true;
    try {
        // 1. Windows it owns go first.
        std::vector<HWND> owned;
        for (Window* c = Desktop()->firstChild; c; c = c->next)
            if (c->owner == w) owned.push_back(c->handle);
        for (HWND o : owned) {
            Window* ow = Live(o);
            if (!ow) continue;
            if (ow->threadId == CurrentThreadIdFast()) DestroyWindow(o);
            else ow->owner = nullptr;
        }
        // 2. The parents hear of it.
        ParentNotify(hwnd, WM_DESTROY);
        // 3. Hidden: activation moves to another window.
        if ((w = Live(hwnd)) && (w->style & WS_VISIBLE))
            SetWindowPosCore(hwnd, nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        if ((w = Live(hwnd)) && w->queue && w->queue->active == hwnd) ActivateOtherWindow(w);
        // 4. WM_DESTROY, parents first.
        SendDestroy(hwnd);
        // 5. WM_NCDESTROY, children first; the window goes last.
        SendNcDestroyAndFree(hwnd);
    } catch (...) {
        FreeAfterFailure(hwnd);
        throw;
    }
    return TRUE;
}
