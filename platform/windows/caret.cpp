// The caret: one per process, owned by a window, drawn by inverting its rectangle on the screen. It blinks
// on the clock without waking anyone: whenever the owner's thread reads its queue the caret is brought to
// the phase the clock says (shown in even periods of GetCaretBlinkTime after it was shown or moved).

#include "platform/kernel/clock.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <mutex>

namespace kxp {
namespace {

inline constexpr UINT DefaultBlinkTime = 530;

struct Caret {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{0, 0};
    int hidden = 1;             // ShowCaret calls still needed; a new caret starts hidden
    bool drawn = false;
    bool hiddenForPaint = false;
    ULONGLONG phaseStart = 0;
    UINT blink = DefaultBlinkTime;
};

Caret& State() {
    static Caret caret;
    return caret;
}

// Guards the caret: its owner's thread moves and shows it, any thread reading its queue advances its blink.
// Recursive, as the calls use one another. Taken after the process lock where both are held, never before.
std::recursive_mutex& CaretLock() {
    static std::recursive_mutex lock;
    return lock;
}

void Invert() {
    Caret& c = State();
    if (!Live(c.owner)) return;
    HDC dc = GetDCEx(c.owner, nullptr, DCX_CACHE);
    if (!dc) return;
    PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
    ReleaseDC(c.owner, dc);
    c.drawn = !c.drawn;
}

void Erase() {
    if (State().drawn) Invert();
}

void Restart() {
    Caret& c = State();
    c.phaseStart = ClockNow();
    if (c.hidden == 0 && !c.drawn) Invert();
}

}  // namespace

void UpdateCaretBlink() {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (!c.owner || c.hidden > 0 || c.hiddenForPaint || c.blink == 0 || c.blink == INFINITE) return;
    const bool on = ((ClockNow() - c.phaseStart) / c.blink) % 2 == 0;
    if (on != c.drawn) Invert();
}

void HideCaretForPaint(HWND hwnd) {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (c.owner != hwnd || c.hiddenForPaint) return;
    Erase();
    c.hiddenForPaint = true;
}

void ShowCaretAfterPaint(HWND hwnd) {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (c.owner != hwnd || !c.hiddenForPaint) return;
    c.hiddenForPaint = false;
    if (c.hidden == 0) UpdateCaretBlink();
}

void ForgetCaretOf(HWND hwnd) {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (c.owner == hwnd) c = Caret{nullptr, 0, 0, {0, 0}, 1, false, false, 0, c.blink};
}

void ResetCaret() {
    std::lock_guard lock(CaretLock());
    State() = Caret{};
}

}  // namespace kxp

using namespace kxp;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!Checked(hwnd)) return FALSE;
    if (ReportForeignThread("CreateCaret", hwnd)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Measured before the caret is locked: the metrics take the process lock.
    SIZE size{width > 0 ? width : GetSystemMetrics(SM_CXBORDER), height > 0 ? height : GetSystemMetrics(SM_CYBORDER)};
    if (bitmap && bitmap != reinterpret_cast<HBITMAP>(1)) {
        BITMAP bm{};
        if (GetObjectA(bitmap, sizeof bm, &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
    }
    std::lock_guard lock(CaretLock());
    DestroyCaret();
    Caret& c = State();
    c.owner = hwnd;
    c.width = size.cx;
    c.height = size.cy;
    c.hidden = 1;
    c.drawn = false;
    c.hiddenForPaint = false;
    return TRUE;
}

BOOL DestroyCaret() {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (!c.owner) return FALSE;
    Erase();
    const UINT blink = c.blink;
    c = Caret{};
    c.blink = blink;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    if (c.hidden > 0 && --c.hidden == 0 && !c.hiddenForPaint) Restart();
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    if (c.hidden++ == 0) Erase();
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    std::lock_guard lock(CaretLock());
    Caret& c = State();
    if (!c.owner) return FALSE;
    Erase();
    c.pos = POINT{x, y};
    if (c.hidden == 0 && !c.hiddenForPaint) Restart();
    return TRUE;
}

BOOL GetCaretPos(POINT* pt) {
    if (!pt) return FALSE;
    std::lock_guard lock(CaretLock());
    *pt = State().pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    std::lock_guard lock(CaretLock());
    return State().blink;
}

BOOL SetCaretBlinkTime(UINT ms) {
    std::lock_guard lock(CaretLock());
    State().blink = ms;
    return TRUE;
}
