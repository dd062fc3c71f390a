// Window classes: registration, lookup by name (without case) or atom, and class data.
//
// Classes registered by the platform itself ("system" classes, such as the desktop's) are global and
// survive a reset; application classes are keyed by name and instance, found for any instance when no
// class of that instance exists (as the original platform falls back to global classes). An application
// class may take a system class's name: it is found first, so the application's own class takes the
// name's place for the whole process. The system classes that dialog templates name by number have their
// fixed atoms (Button 0x80 ... ComboBox 0x85); the dialog class "#32770" is the integer atom 0x8002.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/window.h"
#include "platform/windows/window_access.h"
#include "platform/windows/window_ops.h"
#include "platform/windows/window_manager.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kxp {
namespace {

// A function-local static list of every registered class, read and changed only under WmLock. Each
// record is held by a unique_ptr, so its address stays fixed as the list grows, and the
// Window::cls pointers into it stay valid.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

// The atoms by which dialog templates name the predefined control classes.
ATOM PredefinedAtom(const std::string& name) {
    static constexpr std::pair<const char*, ATOM> Predefined[] = {
        {"Button", 0x80}, {"Edit", 0x81}, {"Static", 0x82}, {"ListBox", 0x83}, {"ScrollBar", 0x84}, {"ComboBox", 0x85}};
    // The name is compared without case, so "button" gets the same atom as "Button". A name not in
    // the table gives 0, and Register then asks AddAtom for an atom.
    for (const auto& [n, atom] : Predefined)
        if (EqualNoCase(n, name)) return atom;
    return 0;
}

bool Matches(const WindowClass& c, LPCSTR nameOrAtom) {
    // An integer resource value matches only the atom. A string matches the name without case, so
    // a class registered by name can be found by its atom as well.
    if (IS_INTRESOURCE(nameOrAtom)) return c.atom == ATOM(reinterpret_cast<ULONG_PTR>(nameOrAtom));
    return EqualNoCase(c.name, nameOrAtom);
}

ATOM Register(const WNDCLASSEXA& wc, bool system) {
    // These checks come before the lock is taken. Extra byte counts must lie in 0..40000, and both
    // a name and a procedure are required.
    if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(WmLock());
    std::string name;
    if (IS_INTRESOURCE(wc.lpszClassName)) {
        // A class named by an integer must be an atom that already has a name; the class is then
        // stored under that name.
        if (!AtomName(ATOM(reinterpret_cast<ULONG_PTR>(wc.lpszClassName)), name)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    } else {
        name = wc.lpszClassName;
    }
    for (const auto& c : Classes())
        if (EqualNoCase(c->name, name) && (c->system ? system : !system && c->instance == wc.hInstance)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    // Only system classes listed in the predefined table get the fixed atoms. A system "Edit" gets
    // the Edit atom, while an application "Edit" gets whatever AddAtom returns.
    const ATOM predefined = system ? PredefinedAtom(name) : 0;
    c->atom = predefined ? predefined : AddAtom(name);
    // The unique_ptr frees the half-filled record on this return, so nothing is added.
    if (!c->atom) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtraBytes = wc.cbClsExtra;
    c->wndExtraBytes = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSmall = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    // The menu is either an integer identifier, kept as the pointer value, or a string copied into
    // the record.
    if (wc.lpszMenuName && IS_INTRESOURCE(wc.lpszMenuName)) c->menuId = wc.lpszMenuName;
    else if (wc.lpszMenuName) c->menuName = wc.lpszMenuName;
    c->system = system;
    // The class's extra bytes start zeroed; SetClassLongPtrA writes into them at byte offsets.
    c->extra.assign(std::size_t(wc.cbClsExtra), std::byte{0});
    // The atom is read before the move, because c is empty once it has been pushed.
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
    // The menu and class name pointers point into the record's strings. They stay valid only while
    // the record exists. cbSize is left as the caller set it.
    wc.lpszMenuName = c.menuId ? c.menuId : (c.menuName.empty() ? nullptr : c.menuName.c_str());
    wc.lpszClassName = c.name.c_str();
}

}  // namespace

// A class of another instance wins over a system class. With a system "Button" and an application
// "Button" of instance A, a lookup for instance B returns A's class.
WindowClass* FindClass(LPCSTR nameOrAtom, HINSTANCE instance) {
    if (!nameOrAtom) return nullptr;
    // This runs before the lock is taken.
    RegisterSystemClasses();  // the built-in controls exist before any lookup
    std::lock_guard lock(WmLock());
    // The application's class of this instance, else one of another instance, else the system class.
    WindowClass* otherInstance = nullptr;
    WindowClass* system = nullptr;
    for (const auto& c : Classes()) {
        if (!Matches(*c, nameOrAtom)) continue;
        if (c->system) system = c.get();
        else if (c->instance == instance) return c.get();
        else if (!otherInstance) otherInstance = c.get();
    }
    return otherInstance ? otherInstance : system;
}

ATOM RegisterSystemClass(const WNDCLASSEXA& wc) { return Register(wc, true); }

void ResetClasses() {
    std::lock_guard lock(WmLock());
    auto& classes = Classes();
    // Only application classes that no window uses are removed; system classes and classes in use
    // remain.
    std::erase_if(classes, [](const std::unique_ptr<WindowClass>& c) { return !c->system && c->windows == 0; });
}

}  // namespace kxp

using namespace kxp;

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    // cbSize must be exactly sizeof(WNDCLASSEXA).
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
    // The fields follow WNDCLASSEXA's member order, and the small icon is null.
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                   wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex, false);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    // Only the class of exactly this instance is removed, with no fallback as in FindClass.
    // Windows hold pointers to the record, so it is erased only when its window count is 0.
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
    // The lookup falls back as FindClass does. A null output structure is reported as a missing
    // class, and on success the atom is the nonzero result.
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
    // The scope is built before the handle is looked up, so the record cannot be freed while it is
    // read from another thread.
    const RecordReadScope scope(hwnd);
    const Window* w = Checked(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    const std::string& name = w->cls->name;
    // The name is cut to size - 1 characters and always terminated. "Button" with size 4 gives
    // "But" and returns 3.
    const std::size_t n = std::min(name.size(), std::size_t(size - 1));
    name.copy(buffer, n);
    buffer[n] = 0;
    return int(n);
}

// Classes are shared by the windows of every thread: their values are read and changed under the lock.
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
    std::lock_guard lock(WmLock());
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
        // A non-negative index is a byte offset into the class's extra bytes, and the whole value
        // must fit. With 8 extra bytes and an 8-byte ULONG_PTR, index 0 reads and index 4 fails
        // with ERROR_INVALID_PARAMETER.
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
    std::lock_guard lock(WmLock());
    const Window* w = Checked(hwnd);
    if (!w || !w->cls) return 0;
    WindowClass& c = *w->cls;
    // The old value is read through GetClassLongPtrA. That call takes WmLock again, which the
    // recursive mutex allows.
    const ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c.iconSmall = reinterpret_cast<HICON>(value); break;
    // A null procedure is ignored; the old one is still returned.
    case GCLP_WNDPROC: if (value) c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = UINT(value); break;
    default:
        // An index that neither names a value above nor fits in the extra bytes changes nothing
        // and returns 0.
        if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= c.extra.size())
            std::memcpy(c.extra.data() + index, &value, sizeof value);
        else
            return 0;
    }
    return old;
}
