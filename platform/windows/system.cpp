// System metrics, settings, monitors, cursors, beeps, and the reset that gives a test a clean manager.
// The metrics are frozen classic values (docs/platform-metrics.md): tests and layouts derive from them.

#include "platform/graphics/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/resources/images.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/user_paint.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/screen_buffer.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <array>
#include <atomic>
#include <pthread.h>
#include <unistd.h>
#include <utility>

namespace kxp {
namespace {

// The only monitor at start and after a reset: 1280 by 1024 with its top-left at the origin, where
// SetMonitors requires the primary to be.
inline constexpr RECT DefaultMonitor{0, 0, 1280, 1024};
// In milliseconds; SetDoubleClickTime(0) restores it, and the scroll bar repeat delay and interval
// are derived from the current value.
inline constexpr UINT DefaultDoubleClickTime = 500;

// System cursors: handles well above any table handle, so they never collide with a graphics object.
inline constexpr std::array<WORD, 14> CursorIds{32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                               32644, 32645, 32646, 32648, 32649, 32650, 32651};
// The handle for a cursor is this base plus its identifier, so the same identifier always gives
// the same handle, also across resets.
inline constexpr std::uintptr_t CursorHandleBase = std::uintptr_t(1) << 40;

// Every setting lives in one object, so ResetSystemState can restore all of them with a single
// assignment.
struct SystemState {
    std::vector<RECT> monitors{DefaultMonitor};
    std::vector<UINT> beeps;
    UINT doubleClickTime = DefaultDoubleClickTime;
    HCURSOR cursor = nullptr;
    // Starts at 0, so the cursor is shown; one ShowCursor(FALSE) takes it to -1 and hides it.
    int cursorCount = 0;  // ShowCursor's display counter: shown while >= 0
    bool swapped = false;
};

// A function-local static is built on first use, so it exists whenever any caller reaches it,
// independent of the order of static initialisation.
SystemState& System() {
    static SystemState state;
    return state;
}

// Needs at least one rectangle. Monitors 0,0,1280,1024 and 1280,0,2560,1024 give 0,0,2560,1024; a
// gap between monitors is included in the union.
RECT Bounds(const std::vector<RECT>& rects) {
    RECT r = rects.front();
    for (const RECT& m : rects) UnionRect(&r, &r, &m);
    return r;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Handles are the index plus one, so the primary monitor at index 0 never gets a null handle.
HMONITOR MonitorHandle(std::size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

// The reverse of MonitorHandle. It rejects null and any value past the current list, so a handle
// kept from before a change to fewer monitors fails instead of indexing past the end.
bool MonitorIndex(HMONITOR m, std::size_t& index) {
    const auto v = reinterpret_cast<std::uintptr_t>(m);
    if (v == 0 || v > System().monitors.size()) return false;
    index = v - 1;
    return true;
}

// Distance from a point to a rectangle, squared; 0 inside.
long long DistanceSquared(const RECT& r, POINT p) {
    // The right and bottom edges are exclusive, so the +1 makes a point at x == right one pixel
    // away, not zero. With right 1280 and x 1285, dx is 6.
    const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// The first monitor that contains the point wins at once. Otherwise the flags decide: null, the
// primary, or the nearest monitor, where the earliest wins a tie because the comparison is strict.
HMONITOR Nearest(POINT p, DWORD flags) {
    const auto& ms = System().monitors;
    std::size_t best = 0;
    long long bestDistance = -1;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        const long long d = DistanceSquared(ms[i], p);
        if (d == 0) return MonitorHandle(i);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (flags == MONITOR_DEFAULTTONULL) return nullptr;
    if (flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(0);
    return MonitorHandle(best);
}

// A negative lfHeight selects by character height, not cell height. The copy stops one byte short,
// and value initialisation leaves that last byte zero, so the face name stays terminated.
LOGFONTA UiFont(LONG weight) {
    LOGFONTA f{};
    f.lfHeight = -11;  // 8 points at 96 dots per inch
    f.lfWeight = weight;
    f.lfCharSet = ANSI_CHARSET;
    f.lfQuality = DEFAULT_QUALITY;
    f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(f.lfFaceName, "MS Shell Dlg", sizeof f.lfFaceName - 1);
    return f;
}

// The classic values; the caption, small caption and menu heights are one less than their metrics, which
// count the line below them.
BOOL FillNonClientMetrics(NONCLIENTMETRICSA& m) {
    // Both sizes are accepted: the full record, and the one that ends before its last int field.
    const UINT full = sizeof(NONCLIENTMETRICSA);
    const UINT older = full - sizeof(int);
    if (m.cbSize != full && m.cbSize != older) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const UINT size = m.cbSize;
    // The whole record is cleared so that every field not set below is zero; cbSize is then put
    // back as the caller gave it.
    m = NONCLIENTMETRICSA{};
    m.cbSize = size;
    m.iBorderWidth = 1;
    m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    // SM_CYCAPTION 18 gives an iCaptionHeight of 17; the small caption (15 to 14) and the menu (19
    // to 18) work the same way.
    m.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
    m.lfCaptionFont = UiFont(FW_BOLD);
    m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
    m.lfSmCaptionFont = UiFont(FW_NORMAL);
    m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    m.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
    m.lfMenuFont = UiFont(FW_NORMAL);
    m.lfStatusFont = UiFont(FW_NORMAL);
    m.lfMessageFont = UiFont(FW_NORMAL);
    return TRUE;
}

}  // namespace

// The desktop window's rectangle: the union of all monitors.
RECT VirtualScreenRect() { return Bounds(System().monitors); }

// The work area is the whole primary monitor, with no area held back along its edges.
RECT PrimaryWorkArea() { return System().monitors.front(); }

// Only the low word of the pointer is compared, where MAKEINTRESOURCE puts an identifier; an
// identifier not in the table gives null.
HCURSOR SystemCursor(LPCSTR id) {
    const auto value = WORD(reinterpret_cast<std::uintptr_t>(id));
    for (std::size_t i = 0; i < CursorIds.size(); ++i)
        if (CursorIds[i] == value) return reinterpret_cast<HCURSOR>(CursorHandleBase + value);
    return nullptr;
}

// Desktop is checked because a reset can run before the desktop window exists; it is then resized
// to the default monitor.
void ResetSystemState() {
    System() = SystemState{};
    if (Window* d = Desktop()) d->window = d->client = VirtualScreenRect();
}

// An empty list, or a first monitor not at the origin, is ignored without an error. Unlike
// ResetSystemState, this assumes the desktop exists.
void SetMonitors(const std::vector<RECT>& monitors) {
    if (monitors.empty() || monitors.front().left != 0 || monitors.front().top != 0) return;
    System().monitors = monitors;
    Desktop()->window = Desktop()->client = VirtualScreenRect();
}

std::vector<RECT> Monitors() { return System().monitors; }

// Does nothing for a list equal to the current one. Otherwise it redraws every window, moves
// maximized top-level windows to their new maximized rectangle, and sends WM_DISPLAYCHANGE with
// the primary's width and height as 16-bit words in lParam.
void ChangeMonitors(const std::vector<RECT>& monitors) {
    const std::vector<RECT>& now = System().monitors;
    const bool same = monitors.size() == now.size() &&
                      std::equal(monitors.begin(), monitors.end(), now.begin(),
                                 [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; });
    if (same || monitors.empty() || monitors.front().left != 0 || monitors.front().top != 0) return;
    SetMonitors(monitors);
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    std::vector<HWND> tops;
    {
        // The handles are collected under the manager lock, and the messages are sent after it is
        // released. SetWindowPos and SendMessageA run window procedures, and each handle is
        // checked again with IsWindow.
        std::lock_guard lock(WmLock());
        for (const Window* t = Desktop()->firstChild; t; t = t->next) tops.push_back(t->handle);
    }
    for (HWND t : tops) {
        if (!IsZoomed(t)) continue;
        const RECT r = MaximizedRect(t);
        SetWindowPos(t, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const RECT primary = monitors.front();
    const LPARAM size = MAKELPARAM(WORD(primary.right - primary.left), WORD(primary.bottom - primary.top));
    for (HWND t : tops)
        if (IsWindow(t)) SendMessageA(t, WM_DISPLAYCHANGE, 32, size);
}

const std::vector<UINT>& BeepLog() { return System().beeps; }

// Only the calling thread's windows are destroyed, and that happens before the queue, hooks,
// classes and other state are cleared. The virtual clock restarts at 0.
void ResetWindowManager() {
    const DWORD self = GetCurrentThreadId();
    DestroyAllWindowsOfThread(self);
    ResetQueue(CurrentQueue());
    ResetHooks();
    ResetFocusState();
    ResetInput();
    ResetClasses();
    ResetClipboard();
    ResetPainting();
    ResetCaret();
    ResetSystemState();
    UseVirtualClock(0);
}

}  // namespace kxp

using namespace kxp;

// Fixed classic values, except the sizes that follow the monitors. With the default monitor,
// SM_CXMAXIMIZED is 1288 and SM_CXMAXTRACK is 1292.
int GetSystemMetrics(int index) {
    const RECT primary = System().monitors.front();
    const RECT virt = VirtualScreenRect();
    switch (index) {
    case SM_CXSCREEN: return Width(primary);
    case SM_CYSCREEN: return Height(primary);
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXFIXEDFRAME: case SM_CYFIXEDFRAME: return 3;
    case SM_CXSIZEFRAME: case SM_CYSIZEFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return Width(primary);
    // The primary's height less the caption height of 18: 1024 gives 1006.
    case SM_CYFULLSCREEN: return Height(primary) - 18;
    case SM_CXMIN: case SM_CXMINTRACK: return 112;
    case SM_CYMIN: case SM_CYMINTRACK: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXMINSPACING: return 160;
    case SM_CYMINSPACING: return 24;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 15;
    case SM_CXMENUSIZE: case SM_CYMENUSIZE: return 18;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXMAXTRACK: return Width(virt) + 12;
    case SM_CYMAXTRACK: return Height(virt) + 12;
    case SM_CXMAXIMIZED: return Width(primary) + 8;
    case SM_CYMAXIMIZED: return Height(primary) + 8;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_XVIRTUALSCREEN: return virt.left;
    case SM_YVIRTUALSCREEN: return virt.top;
    case SM_CXVIRTUALSCREEN: return Width(virt);
    case SM_CYVIRTUALSCREEN: return Height(virt);
    case SM_CMONITORS: return int(System().monitors.size());
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_SWAPBUTTON: return System().swapped ? 1 : 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_NETWORK: return 3;                          // a network is present
    case SM_ARRANGE: return 8;                          // minimized windows are hidden (ARW_HIDE)
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
    default: return 0;  // SM_DBCSENABLED, SM_DEBUG, SM_MENUDROPALIGNMENT, SM_REMOTESESSION and the unknown
    }
}

// A null data pointer fails for every action, as does any action not listed, with
// ERROR_INVALID_PARAMETER. The second and fourth parameters are ignored, and nothing is ever set.
BOOL SystemParametersInfoA(UINT action, UINT, LPVOID data, UINT) {
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The boolean queries all write one BOOL through data and succeed.
    auto setBool = [&](BOOL v) { *static_cast<BOOL*>(data) = v; return TRUE; };
    switch (action) {
    case SPI_GETWORKAREA: *static_cast<RECT*>(data) = PrimaryWorkArea(); return TRUE;
    case SPI_GETBORDER: *static_cast<int*>(data) = 1; return TRUE;
    case SPI_GETFLATMENU: return setBool(FALSE);
    case SPI_GETMENUANIMATION: return setBool(FALSE);
    case SPI_GETKEYBOARDCUES: return setBool(TRUE);
    case SPI_GETDRAGFULLWINDOWS: return setBool(TRUE);
    case SPI_GETGRADIENTCAPTIONS: return setBool(TRUE);
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(data) = 3; return TRUE;
    case SPI_GETMOUSEHOVERTIME: *static_cast<UINT*>(data) = 400; return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT: *static_cast<UINT*>(data) = 4; return TRUE;
    case SPI_GETNONCLIENTMETRICS: return FillNonClientMetrics(*static_cast<NONCLIENTMETRICSA*>(data));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

// The beep is recorded, not played; BeepLog returns the list of types in the order they came.
BOOL MessageBeep(UINT type) {
    System().beeps.push_back(type);
    return TRUE;
}

UINT GetDoubleClickTime() { return System().doubleClickTime; }

BOOL SetDoubleClickTime(UINT ms) {
    // Zero restores the default of 500 instead of being stored.
    System().doubleClickTime = ms ? ms : DefaultDoubleClickTime;
    return TRUE;
}

BOOL SwapMouseButton(BOOL swap) {
    const bool old = System().swapped;
    System().swapped = swap != FALSE;
    // Returns the previous state, not the new one.
    return old ? TRUE : FALSE;
}

namespace {

// The process id, read once: getpid is a system call on every use (the C library keeps no copy), and
// every GetWindowThreadProcessId answers it, which callers ask before they trust a window's procedure.
// The child of a fork reads its own again.
std::atomic<DWORD>& KnownProcessId()
{
    // 0 means the id has not been read yet, or was forgotten in a forked child.
    static std::atomic<DWORD> id{0};
    return id;
}

}  // namespace

DWORD GetCurrentProcessId()
{
    // Relaxed ordering is enough: the slot only ever holds 0 or this process's id, and every
    // thread that stores it stores the same value.
    DWORD id = KnownProcessId().load(std::memory_order_relaxed);
    if (id == 0) [[unlikely]] {
        // The fork handler is registered once, by the first call that finds no cached id. If
        // registration fails, the id is never cached and getpid runs on every call, since a cached
        // value would outlive a fork.
        static const bool forgetsInChild = pthread_atfork(nullptr, nullptr, [] { KnownProcessId().store(0); }) == 0;
        id = DWORD(getpid());
        if (forgetsInChild) KnownProcessId().store(id, std::memory_order_relaxed);
    }
    return id;
}

// A null instance with an integer identifier gives a system cursor. Any other null-instance
// request fails with ERROR_FILE_NOT_FOUND.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (!instance && IS_INTRESOURCE(name)) {
        if (HCURSOR c = SystemCursor(name)) return c;
    }
    if (!instance) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // A module's cursor resource, loaded once and shared, as LoadCursor's cursors are never destroyed.
    return static_cast<HCURSOR>(LoadImageA(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

// The presenter is told only when the cursor actually changes, so setting the same cursor again
// does nothing beyond returning it.
HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR old = std::exchange(System().cursor, cursor);
    if (old != cursor) NotifyPresenterCursor(cursor);
    return old;
}

HCURSOR GetCursor() { return System().cursor; }

// Returns the new count: from 0, FALSE gives -1 and TRUE gives 1.
int ShowCursor(BOOL show) { return show ? ++System().cursorCount : --System().cursorCount; }

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) { return Nearest(pt, flags); }

// The largest intersection wins, and a tie keeps the earlier monitor. A rectangle from x 1200 to
// 1400 over monitors split at 1280 overlaps by 80 and 120, so the second monitor wins. With no
// overlap, the point nearest the centre decides, under the same flags.
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
    if (!rect) return nullptr;
    // The monitor with the largest intersection, else the nearest to the centre.
    const auto& ms = System().monitors;
    long long best = 0;
    HMONITOR result = nullptr;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        RECT r;
        if (IntersectRect(&r, rect, &ms[i])) {
            const long long area = (long long)Width(r) * Height(r);
            if (area > best) {
                best = area;
                result = MonitorHandle(i);
            }
        }
    }
    if (result) return result;
    return Nearest(POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2}, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    RECT r;
    // A window whose rectangle cannot be read gives null with MONITOR_DEFAULTTONULL, and the
    // primary otherwise.
    if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorHandle(0);
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
    std::size_t i = 0;
    // Any cbSize at least as large as MONITORINFO is accepted, but only the base fields are
    // filled. The work area equals the monitor rectangle, and index 0 is the primary.
    if (!info || info->cbSize < sizeof(MONITORINFO) || !MonitorIndex(monitor, i)) return FALSE;
    info->rcMonitor = info->rcWork = System().monitors[i];
    info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
    if (!proc) return FALSE;
    // The list is copied, so a callback that changes the monitors cannot disturb the loop; a
    // callback returning FALSE ends it with FALSE.
    const auto monitors = System().monitors;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        RECT r = monitors[i];
        // With a clip, only the part of each monitor inside it is passed, and monitors outside it
        // are skipped; the callback always gets a null DC.
        if (clip && !IntersectRect(&r, &r, clip)) continue;
        if (!proc(MonitorHandle(i), nullptr, &r, data)) return FALSE;
    }
    return TRUE;
}

BOOL EnumDisplaySettingsA(LPCSTR device, DWORD mode, DEVMODEA* devMode) {
    // dmSize must reach at least through dmDisplayFrequency. The device may be null or one of the
    // two names accepted here.
    if (!devMode || devMode->dmSize < offsetof(DEVMODEA, dmDisplayFrequency) + sizeof(DWORD) ||
        (device && std::strcmp(device, "DISPLAY") != 0 && std::strcmp(device, "\\\\.\\DISPLAY1") != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only mode 0 and the current and registry settings exist, so an enumeration by index ends
    // after its first mode. A failure here sets no error code.
    if (mode != 0 && mode != ENUM_CURRENT_SETTINGS && mode != ENUM_REGISTRY_SETTINGS) return FALSE;
    // At most the caller's dmSize bytes are copied, so a shorter structure is not overrun; the
    // driver bytes that follow are left untouched.
    const WORD size = std::min<WORD>(devMode->dmSize, WORD(sizeof(DEVMODEA)));
    const WORD extra = devMode->dmDriverExtra;
    DEVMODEA m{};
    std::strcpy(reinterpret_cast<char*>(m.dmDeviceName), "DISPLAY");
    m.dmSpecVersion = m.dmDriverVersion = 0x0401;
    m.dmSize = size;
    m.dmDriverExtra = extra;
    m.dmFields = DM_POSITION | DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
    m.dmPosition = POINTL{0, 0};
    // The colour depth and logical pixels come from the screen DC, and the size from the primary
    // monitor's metrics.
    HDC dc = GetDC(nullptr);
    m.dmBitsPerPel = DWORD(GetDeviceCaps(dc, BITSPIXEL));
    m.dmLogPixels = WORD(GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(nullptr, dc);
    m.dmPelsWidth = DWORD(GetSystemMetrics(SM_CXSCREEN));
    m.dmPelsHeight = DWORD(GetSystemMetrics(SM_CYSCREEN));
    m.dmDisplayFrequency = 60;
    std::memcpy(devMode, &m, size);
    return TRUE;
}
