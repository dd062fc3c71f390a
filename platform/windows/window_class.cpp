// Window classes: registration, lookup by name (without case) or atom, and class data.
//
// Classes registered by the platform itself ("system" classes, such as the desktop's) are global and
// survive a reset; application classes are keyed by name and instance, found for any instance when no
// class of that instance exists (as the original platform falls back to global classes).

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"
#include "platform/windows/window_manager.h"

#include <cstring>
#include <memory>
#include <vector>

namespace kxp {
namespace {

std::vector<std::unique_ptr<WindowClass>>& Classes() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

bool Matches(const WindowClass& c, LPCSTR nameOrAtom) {
    if (IS_INTRESOURCE(nameOrAtom)) return c.atom == ATOM(reinterpret_cast<ULONG_PTR>(nameOrAtom));
    return EqualNoCase(c.name, nameOrAtom);
}

ATOM Register(const WNDCLASSEXA& wc, bool system) {
    if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(WmLock());
    std::string name;
    if (IS_INTRESOURCE(wc.lpszClassName)) {
        if (!AtomName(ATOM(reinterpret_cast<ULONG_PTR>(wc.lpszClassName)), name)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    } else {
        name = wc.lpszClassName;
    }
    for (const auto& c : Classes())
        if (EqualNoCase(c->name, name) && (c->instance == wc.hInstance || c->system || system)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->atom = AddAtom(name);
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtraBytes = wc.cbClsExtra;
    c->wndExtraBytes = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSmall = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName && IS_INTRESOURCE(wc.lpszMenuName)) c->menuId = wc.lpszMenuName;
    else if (wc.lpszMenuName) c->menuName = wc.lpszMenuName;
    c->system = system;
    c->extra.assign(std::size_t(wc.cbClsExtra), std::byte{0});
    const ATOM atom = c->atom;
    Classes().push_back(std::move(c));
    return atom;
}

void Fill(const WindowClass& c, WNDCLASSEXA& wc) {
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.cbClsExtra = c.clsExtraBytes;
    wc.cbWndExtra = c.wndExtraBytes;
    wc.hInstance = c.instance;
    wc.hIcon = c.icon;
    wc.hIconSm = c.iconSmall;
    wc.hCursor = c.cursor;
    wc.hbrBackground = c.background;
    wc.lpszMenuName = c.menuId ? c.menuId : (c.menuName.empty() ? nullptr : c.menuName.c_str());
    wc.lpszClassName = c.name.c_str();
}

}  // namespace

WindowClass* FindClass(LPCSTR nameOrAtom, HINSTANCE instance) {
    if (!nameOrAtom) return nullptr;
    RegisterSystemClasses();  // the built-in controls exist before any lookup
    std::lock_guard lock(WmLock());
    WindowClass* fallback = nullptr;
    for (const auto& c : Classes()) {
        if (!Matches(*c, nameOrAtom)) continue;
        if (c->instance == instance && !c->system) return c.get();
        if (!fallback || c->system) fallback = c.get();
    }
    return fallback;
}

ATOM RegisterSystemClass(const WNDCLASSEXA& wc) { return Register(wc, true); }

void ResetClasses() {
    std::lock_guard lock(WmLock());
    auto& classes = Classes();
    std::erase_if(classes, [](const std::unique_ptr<WindowClass>& c) { return !c->system && c->windows == 0; });
}

}  // namespace kxp

using namespace kxp;

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*wc, false);
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                   wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex, false);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    std::lock_guard lock(WmLock());
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        WindowClass& c = **it;
        if (!Matches(c, className) || c.instance != instance || c.system) continue;
        if (c.windows > 0) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
        classes.erase(it);
        return TRUE;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wc) {
    const WindowClass* c = FindClass(className, instance);
    if (!c || !wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    Fill(*c, *wc);
    return BOOL(c->atom);
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc) {
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof ex;
    const BOOL ok = GetClassInfoExA(instance, className, &ex);
    if (ok && wc)
        *wc = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
                        ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return ok;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    const Window* w = Checked(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    const std::string& name = w->cls->name;
    const std::size_t n = std::min(name.size(), std::size_t(size - 1));
    name.copy(buffer, n);
    buffer[n] = 0;
    return int(n);
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
    const Window* w = Checked(hwnd);
    if (!w || !w->cls) return 0;
    const WindowClass& c = *w->cls;
    switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCL_CBWNDEXTRA: return ULONG_PTR(c.wndExtraBytes);
    case GCL_CBCLSEXTRA: return ULONG_PTR(c.clsExtraBytes);
    case GCW_ATOM: return c.atom;
    default:
        if (index >= 0 && std::size_t(index) + sizeof(ULONG_PTR) <= c.extra.size()) {
            ULONG_PTR v;
            std::memcpy(&v, c.extra.data() + index, sizeof v);
            return v;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    const Window* w = Checked(hwnd);
    if (!w || !w->cls) return 0;
    WindowClass& c = *w->cls;
    const ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c.iconSmall = reinterpret_cast<HICON>(value); break;
    case GCLP_WNDPROC: if (value) c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = UINT(value); break;
    default:
        if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= c.extra.size())
            std::memcpy(c.extra.data() + index, &value, sizeof value);
        else
            return 0;
    }
    return old;
}
