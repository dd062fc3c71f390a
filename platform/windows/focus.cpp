// Enabling, keyboard focus, activation, the foreground application and mouse capture.
//
// Activation of a top-level window B while A is active, in order:
//  1. A: WM_NCACTIVATE(FALSE), WM_ACTIVATE(WA_INACTIVE, B);
//  2. when the application was not in the foreground: WM_ACTIVATEAPP(TRUE) to each of its top-level windows;
//  3. B: WM_NCACTIVATE(TRUE), WM_ACTIVATE(WA_ACTIVE or WA_CLICKACTIVE, A), whose default processing sets
//     the focus to B (WM_KILLFOCUS to the old focus window, then WM_SETFOCUS);
//  4. a focus left in another top-level window is killed.
// Capture: WM_CAPTURECHANGED goes, synchronously, to the window losing the capture, whether by
// ReleaseCapture, by another window taking it, or by its destruction; nothing is sent when nothing was
// captured.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_access.h"
#include "platform/windows/window_ops.h"

#include <atomic>
#include <vector>

namespace kxp {
namespace {

inline constexpr DWORD OtherApplicationThread = 0;  // the foreground belongs to a program outside this one

// Read by every thread that routes input or asks for the foreground; written by the threads of the windows.
std::atomic<DWORD> g_foregroundThread{OtherApplicationThread};
std::atomic<HWND> g_capture{nullptr};  // the capture of the whole screen: input goes there

void SendActivateApp(DWORD threadId, BOOL active, DWORD otherThread) {
    std::vector<HWND> tops;
    for (const Window* c = Desktop()->firstChild; c; c = c->next)
        if (c->threadId == threadId) tops.push_back(c->handle);
    // Another thread's windows are notified without waiting: that thread may not be reading its queue.
    for (HWND h : tops) {
        if (threadId == CurrentThreadIdFast()) {
            if (Live(h)) SendMessageA(h, WM_ACTIVATEAPP, WPARAM(active), LPARAM(otherThread));
        } else {
            SendNotifyMessageA(h, WM_ACTIVATEAPP, WPARAM(active), LPARAM(otherThread));
        }
    }
}

WPARAM ActivateParam(WORD state, HWND hwnd) { return MAKEWPARAM(state, IsIconic(hwnd) ? 1 : 0); }

void Deactivate(ThreadQueue& q, HWND old, HWND next) {
    if (!Live(old)) return;
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    if (Live(old)) SendMessageA(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), reinterpret_cast<LPARAM>(next));
    if (q.active == old) q.active = nullptr;
}

bool CanActivate(const Window* w) {
    return w && !w->IsChild() && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && w != Desktop() &&
           !w->destroying;
}

}  // namespace

bool ActivateWindow(HWND hwnd, WORD how, bool) {
    Window* w = Live(hwnd);
    if (!w) return false;
    w = TopLevelOf(w);
    hwnd = w->handle;
    if (w->style & WS_DISABLED) return false;
    ThreadQueue& q = *w->queue;
    const HWND old = q.active;
    const bool appSwitch = g_foregroundThread != q.threadId;
    if (old == hwnd && !appSwitch) return true;

    // 1. The old window lets go.
    if (old && old != hwnd) Deactivate(q, old, hwnd);
    if (!Live(hwnd)) return false;

    // 2. The application comes to the foreground.
    if (appSwitch) {
        const DWORD previous = g_foregroundThread;
        if (previous != OtherApplicationThread)
            SendActivateApp(previous, FALSE, q.threadId);
        g_foregroundThread = q.threadId;
        SendActivateApp(q.threadId, TRUE, previous);
        if (!Live(hwnd)) return false;
    }

    // 3. The new window is told; its default processing takes the focus.
    q.active = hwnd;
    SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (!Live(hwnd)) return false;
    SendMessageA(hwnd, WM_ACTIVATE, ActivateParam(how, hwnd), reinterpret_cast<LPARAM>(old));
    if (!(w = Live(hwnd))) return false;

    // 4. A focus still in another top-level window goes.
    if (q.focus) {
        const Window* f = Live(q.focus);
        if (!f || (f != w && !IsDescendant(w, f))) {
            const HWND lost = q.focus;
            q.focus = nullptr;
            if (f) SendMessageA(lost, WM_KILLFOCUS, 0, 0);
        }
    }
    return true;
}

void ActivateOtherWindow(Window* leaving) {
    ThreadQueue& q = *leaving->queue;
    const HWND gone = leaving->handle;
    // The owner first, then the topmost other window of the thread that can take it.
    Window* next = CanActivate(leaving->owner) ? leaving->owner : nullptr;
    for (Window* c = Desktop()->firstChild; !next && c; c = c->next)
        if (c != leaving && c->threadId == q.threadId && CanActivate(c) && !(c->style & WS_MINIMIZE)) next = c;
    if (next) {
        ActivateWindow(next->handle, WA_ACTIVE, true);
        return;
    }
    // Nothing left: the application leaves the foreground, then the focus goes.
    Deactivate(q, gone, nullptr);
    if (g_foregroundThread == q.threadId) {
        g_foregroundThread = OtherApplicationThread;
        SendActivateApp(q.threadId, FALSE, OtherApplicationThread);
    }
    if (q.focus) {
        const HWND lost = q.focus;
        q.focus = nullptr;
        if (Live(lost)) SendMessageA(lost, WM_KILLFOCUS, 0, 0);
    }
}

void OnWindowDestroying(Window* w) {
    const HWND hwnd = w->handle;
    ThreadQueue& q = *w->queue;
    if (q.capture == hwnd) ReleaseCapture();
    if (!(w = Live(hwnd))) return;
    if (q.focus) {
        const Window* f = Live(q.focus);
        if (f && (f == w || IsDescendant(w, f))) {
            const Window* parent = w->IsChild() ? w->parent : nullptr;
            SetFocus(parent && !parent->destroying ? parent->handle : nullptr);
        }
    }
}

void ResetFocusState() {
    g_foregroundThread = OtherApplicationThread;
    g_capture = nullptr;
}

HWND ScreenCapture() {
    const HWND capture = g_capture;
    return Live(capture) ? capture : nullptr;
}

void ForgetForegroundThread(DWORD threadId) {
    DWORD expected = threadId;
    g_foregroundThread.compare_exchange_strong(expected, OtherApplicationThread);
}

void ForgetCaptureOf(HWND hwnd) {
    HWND expected = hwnd;
    g_capture.compare_exchange_strong(expected, nullptr);
}

}  // namespace kxp

using namespace kxp;

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    // On the window's own thread, as Windows does: WM_ENABLE arrives there, and the focus that leaves a
    // disabled window is that thread's.
    if (Live(hwnd) && !OwnedByCaller(hwnd))
        return BOOL(CallOnOwnerThread(hwnd, [=] { return LRESULT(EnableWindow(hwnd, enable)); }));
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        StoreStyle(w, w->style & ~WS_DISABLED);
        SendMessageA(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // WM_CANCELMODE first: its default processing releases a capture the window holds.
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = Live(hwnd))) return FALSE;
        StoreStyle(w, w->style | WS_DISABLED);
        ThreadQueue& q = *w->queue;
        // Only the disabled window itself gives the focus up, as on Windows: a control of a window disabled
        // for a modal dialog keeps it, so the window saves it when the dialog activates and gets it back.
        if (q.focus && Live(q.focus) == w) SetFocus(nullptr);
        if (Live(hwnd)) SendMessageA(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const RecordReadScope scope(hwnd);
    const Window* w = Live(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
    ThreadQueue& q = CurrentQueue();
    const HWND old = q.focus;
    if (!hwnd) {
        if (old) {
            q.focus = nullptr;
            if (Live(old)) SendMessageA(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    Window* w = Checked(hwnd);
    if (!w) return nullptr;
    if (ReportForeignThread("SetFocus", hwnd)) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return nullptr;
    }
    // The focus lives in the active window: activate its top-level window first.
    Window* top = TopLevelOf(w);
    if (q.active != top->handle) {
        if (!ActivateWindow(top->handle, WA_ACTIVE, false)) return nullptr;
        if (!Live(hwnd)) return nullptr;
    }
    const HWND current = q.focus;
    if (current == hwnd) return old;
    if (current && Live(current)) {
        SendMessageA(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        if (!Live(hwnd) || q.focus != current) return old;  // the loser moved the focus itself
    }
    q.focus = hwnd;
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    return old;
}

HWND GetFocus() {
    ThreadQueue& q = CurrentQueue();
    return Live(q.focus) ? q.focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    ThreadQueue& q = CurrentQueue();
    const HWND old = Live(q.active) ? q.active : nullptr;
    Window* w = Checked(hwnd);
    if (!w) return nullptr;
    if (ReportForeignThread("SetActiveWindow", hwnd)) return nullptr;
    w = TopLevelOf(w);
    if (w->threadId != q.threadId || (w->style & WS_DISABLED)) return nullptr;
    const HWND top = w->handle;
    if (w->prev && !(w->prev->exStyle & WS_EX_TOPMOST && !(w->exStyle & WS_EX_TOPMOST)))
        SetWindowPosCore(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ActivateWindow(top, WA_ACTIVE, true);
    return old;
}

HWND GetActiveWindow() {
    ThreadQueue& q = CurrentQueue();
    return Live(q.active) ? q.active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    w = TopLevelOf(w);
    if (w->style & WS_DISABLED) return FALSE;
    const HWND top = w->handle;
    if (w->prev) SetWindowPosCore(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return ActivateWindow(top, WA_ACTIVE, true) ? TRUE : FALSE;
}

HWND GetForegroundWindow() {
    const DWORD foreground = g_foregroundThread;
    if (foreground == OtherApplicationThread) return nullptr;
    const auto q = QueueOfThread(foreground);
    return q && Live(q->active) ? q->active : nullptr;
}

HWND SetCapture(HWND hwnd) {
    ThreadQueue& q = CurrentQueue();
    const HWND old = Live(q.capture) ? q.capture : nullptr;
    if (!hwnd) {
        ReleaseCapture();
        return old;
    }
    Window* w = Checked(hwnd);
    if (!w || ReportForeignThread("SetCapture", hwnd)) return nullptr;
    q.capture = hwnd;
    g_capture = hwnd;
    if (old && old != hwnd) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    ThreadQueue& q = CurrentQueue();
    const HWND old = q.capture;
    if (!old) return TRUE;
    q.capture = nullptr;
    ForgetCaptureOf(old);
    if (Live(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    ThreadQueue& q = CurrentQueue();
    return Live(q.capture) ? q.capture : nullptr;
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    const bool active = w->queue && w->queue->active == hwnd;
    SendMessageA(hwnd, WM_NCACTIVATE, invert ? WPARAM(!active) : WPARAM(active), 0);
    return active ? TRUE : FALSE;
}

void kxp::ActivateOtherApplication() {
    const DWORD leaving = g_foregroundThread;
    if (leaving == OtherApplicationThread) return;
    const auto q = QueueOfThread(leaving);
    g_foregroundThread = OtherApplicationThread;
    if (!q) return;
    if (q->active) Deactivate(*q, q->active, nullptr);
    SendActivateApp(leaving, FALSE, OtherApplicationThread);
    if (q->focus) {
        const HWND lost = q->focus;
        q->focus = nullptr;
        if (Live(lost)) SendMessageA(lost, WM_KILLFOCUS, 0, 0);
    }
}
