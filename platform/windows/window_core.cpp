// The window table, the desktop window, coordinates, and the data a window carries: its long values,
// text and properties.

#include "platform/graphics/gdi_internal.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_access.h"
#include "platform/windows/window_ops.h"
#include "platform/windows/window_manager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kxp {
namespace {

LRESULT DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

Window* MakeDesktop() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DesktopProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
    wc.lpszClassName = "#32769";
    RegisterSystemClass(wc);
    auto* d = new Window;  // lives as long as the process: the root of every window
    d->cls = FindClass("#32769", nullptr);
    d->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_POPUP;
    d->proc = &DesktopProc;
    d->window = d->client = VirtualScreenRect();
    {
        std::lock_guard lock(WmLock());
        d->handle = reinterpret_cast<HWND>(WindowTable().Add(d));
    }
    // Every top-level window hears of colour changes for as long as the process runs.
    static const SysColorSubscription colourChanges(&BroadcastSysColorChange);
    return d;
}

bool ValidExtraOffset(const Window* w, int index, std::size_t size) {
    return index >= 0 && std::size_t(index) + size <= w->extra.size();
}

// User data, the extra bytes, the identifier and the instance are written in place by any thread (as on the
// original platform, which does not wait for the owner's queue for them), so every thread reads and writes
// them under the process lock; the other values are read under it by other threads only.
bool WrittenByAnyThread(int index) {
    return index >= 0 || index == GWLP_USERDATA || index == GWLP_ID || index == GWLP_HINSTANCE;
}

std::unique_lock<std::recursive_mutex> LockFor(HWND hwnd, int index) {
    if (WrittenByAnyThread(index) || !OwnedByCaller(hwnd)) return std::unique_lock(WmLock());
    return {};
}

}  // namespace

std::recursive_mutex& WmLock() {
    static std::recursive_mutex lock;
    return lock;
}

Window* Desktop() {
    static Window* desktop = MakeDesktop();
    return desktop;
}

HWND DesktopHandle() { return Desktop()->handle; }

Window* Live(HWND hwnd) { return WindowTable().Get(reinterpret_cast<std::uintptr_t>(hwnd)); }

Window* Checked(HWND hwnd) {
    Window* w = Live(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// The desktop's client area is the screen's coordinate system: its origin counts as 0, 0 even when a
// monitor lies left of or above the primary one.
POINT ClientOrigin(const Window* w) {
    POINT p{0, 0};
    for (; w && w->parent; w = w->parent) {
        p.x += w->client.left;
        p.y += w->client.top;
    }
    return p;
}

RECT WindowRectOnScreen(const Window* w) {
    RECT r = w->window;
    if (w->parent) {
        const POINT o = ClientOrigin(w->parent);
        OffsetRect(&r, o.x, o.y);
    }
    return r;
}

RECT ClientRectOnScreen(const Window* w) {
    RECT r = w->client;
    if (w->parent) {
        const POINT o = ClientOrigin(w->parent);
        OffsetRect(&r, o.x, o.y);
    }
    return r;
}

bool IsReallyVisible(const Window* w) {
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

Window* TopLevelOf(Window* w) {
    while (w && w->parent && w->parent != Desktop()) w = w->parent;
    return w;
}

}  // namespace kxp

using namespace kxp;

HWND GetDesktopWindow() { return DesktopHandle(); }

BOOL IsWindow(HWND hwnd) { return Live(hwnd) != nullptr; }

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    if (!Checked(hwnd)) return 0;
    if (processId) *processId = GetCurrentProcessId();
    return WindowTable().Owner(reinterpret_cast<std::uintptr_t>(hwnd));
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    const auto lock = LockFor(hwnd, index);
    const Window* w = Checked(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        // The owner for a top-level window, the parent for a child.
        if (w->IsChild()) return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle : nullptr);
        return reinterpret_cast<LONG_PTR>(w->owner ? w->owner->handle : nullptr);
    case GWL_STYLE: return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE: return LONG_PTR(LONG(w->exStyle));
    case GWLP_ID: return LONG_PTR(w->id);
    case GWLP_USERDATA: return w->userData;
    default:
        if (ValidExtraOffset(w, index, sizeof(LONG_PTR))) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        SetLastError(ERROR_INVALID_PARAMETER);  // ERROR_INVALID_INDEX on the original platform
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    // Another thread's window procedure, style or owner changes on its own thread, which reads them without
    // a lock and hears of style changes there.
    if (!WrittenByAnyThread(index) && Live(hwnd) && !OwnedByCaller(hwnd))
        return CallOnOwnerThread(hwnd, [=] { return SetWindowLongPtrA(hwnd, index, value); });
    if (Window* w = Checked(hwnd); w && (index == GWL_STYLE || index == GWL_EXSTYLE))
        return ChangeStyle(w, index, DWORD(value));  // sends messages: takes the lock only to write
    // Other threads read these values under the lock.
    std::lock_guard lock(WmLock());
    Window* w = Checked(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: {
        const auto old = reinterpret_cast<LONG_PTR>(w->proc);
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    }
    case GWLP_HINSTANCE: {
        const auto old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    }
    case GWLP_HWNDPARENT: {
        // Changes the owner of a top-level window (a child's parent changes only through SetParent).
        const LONG_PTR old = GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT);
        if (!w->IsChild()) {
            Window* owner = Live(reinterpret_cast<HWND>(value));
            w->owner = owner ? TopLevelOf(owner) : nullptr;
        }
        return old;
    }
    case GWL_STYLE:
    case GWL_EXSTYLE: return ChangeStyle(w, index, DWORD(value));
    case GWLP_ID: return LONG_PTR(std::exchange(w->id, UINT_PTR(value)));
    case GWLP_USERDATA: return std::exchange(w->userData, value);
    default:
        if (ValidExtraOffset(w, index, sizeof(LONG_PTR))) {
            LONG_PTR old;
            std::memcpy(&old, w->extra.data() + index, sizeof old);
            std::memcpy(w->extra.data() + index, &value, sizeof value);
            return old;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG GetWindowLongA(HWND hwnd, int index) {
    if (index >= 0) {
        std::lock_guard lock(WmLock());
        const Window* w = Checked(hwnd);
        if (!w) return 0;
        if (!ValidExtraOffset(w, index, sizeof(LONG))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        LONG v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    return LONG(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    if (index >= 0) {
        std::lock_guard lock(WmLock());
        Window* w = Checked(hwnd);
        if (!w) return 0;
        if (!ValidExtraOffset(w, index, sizeof(LONG))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        LONG old;
        std::memcpy(&old, w->extra.data() + index, sizeof old);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
    return LONG(SetWindowLongPtrA(hwnd, index, value));
}

WORD GetWindowWord(HWND hwnd, int index) {
    std::lock_guard lock(WmLock());
    const Window* w = Checked(hwnd);
    if (!w || !ValidExtraOffset(w, index, sizeof(WORD))) return 0;
    WORD v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

int GetDlgCtrlID(HWND hwnd) {
    std::lock_guard lock(WmLock());  // any thread may change the identifier
    const Window* w = Checked(hwnd);
    return w && w->IsChild() ? int(w->id) : 0;
}

HWND GetDlgItem(HWND parent, int id) {
    std::lock_guard lock(WmLock());  // any thread may change the children's identifiers
    const Window* p = Checked(parent);
    if (!p) return nullptr;
    for (const Window* c = p->firstChild; c; c = c->next)
        if (c->id == UINT_PTR(UINT(id))) return c->handle;
    return nullptr;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!Checked(hwnd)) return FALSE;
    return BOOL(SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0);
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (buffer && size > 0) buffer[0] = 0;
    if (!Checked(hwnd) || !buffer || size <= 0) return 0;
    return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    if (!Checked(hwnd)) return 0;
    return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Properties: named by a string (compared without case, as atoms are) or by an atom.
namespace {

bool SameName(const WindowProp& p, LPCSTR name) {
    if (IS_INTRESOURCE(name)) return p.name.empty() && p.atom == ATOM(reinterpret_cast<ULONG_PTR>(name));
    if (p.name.empty()) return false;
    return EqualNoCase(p.name, name);
}

}  // namespace

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
    std::lock_guard lock(WmLock());  // any thread may add and remove properties
    Window* w = Checked(hwnd);
    if (!w || !name) return FALSE;
    for (WindowProp& p : w->props)
        if (SameName(p, name)) {
            p.data = data;
            return TRUE;
        }
    WindowProp p;
    if (IS_INTRESOURCE(name)) p.atom = ATOM(reinterpret_cast<ULONG_PTR>(name));
    else p.name = name;
    p.data = data;
    w->props.push_back(std::move(p));
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
    std::lock_guard lock(WmLock());  // any thread may add and remove properties
    const Window* w = Live(hwnd);
    if (!w || !name) return nullptr;
    for (const WindowProp& p : w->props)
        if (SameName(p, name)) return p.data;
    return nullptr;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
    std::lock_guard lock(WmLock());  // any thread may add and remove properties
    Window* w = Checked(hwnd);
    if (!w || !name) return nullptr;
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (SameName(*it, name)) {
            HANDLE data = it->data;
            w->props.erase(it);
            return data;
        }
    return nullptr;
}

int EnumPropsA(HWND hwnd, PROPENUMPROCA proc) {
    std::vector<WindowProp> props;
    {
        // A copy, taken under the lock: the callback may remove properties, and other threads may too.
        std::lock_guard lock(WmLock());
        const Window* w = Checked(hwnd);
        if (!w || !proc) return -1;
        props = w->props;
    }
    int last = -1;
    for (const WindowProp& p : props) {
        last = proc(hwnd, p.name.empty() ? MAKEINTATOM(p.atom) : p.name.c_str(), p.data);
        if (!last) break;
    }
    return last;
}
