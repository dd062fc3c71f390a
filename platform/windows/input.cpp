// The input path: raw events queued by the simulator, cooked into messages by the thread that reads them,
// and the keyboard and pointer state.
//
// A mouse event is cooked in these steps:
//  1. the target: the capture window (client coordinates, no hit-testing), else the window under the
//     pointer found by WM_NCHITTEST, passing over windows that answer HTTRANSPARENT;
//  2. mouse-leave tracking: leaving the tracked window (or its client area) posts WM_MOUSELEAVE;
//  3. a disabled top-level window refuses the event (WM_SETCURSOR with HTERROR, which beeps on a click);
//  4. a button press in an inactive top-level window asks WM_MOUSEACTIVATE and activates unless told not
//     to; the *ANDEAT answers drop the press;
//  5. WM_SETCURSOR, unless the mouse is captured;
//  6. WM_PARENTNOTIFY to the parents of a child window that a button is pressed on;
//  7. the message, client or non-client, a press becoming a double click when the same button went down
//     on the same window within GetDoubleClickTime and the SM_CXDOUBLECLK x SM_CYDOUBLECLK rectangle (for
//     client messages only in CS_DBLCLKS classes).

#include "platform/windows/input.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/keyboard_layout.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/nonclient.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

namespace kxp {
namespace {

enum class RawKind { Move, Button, Wheel, Key };

struct RawEvent {
    RawKind kind = RawKind::Move;
    POINT pt{};
    int button = 0;         // VK_LBUTTON, VK_RBUTTON, VK_MBUTTON
    bool down = false;
    int delta = 0;
    int vk = 0;
    char packet = 0;        // VK_PACKET's character
    bool repeat = false;    // a key pressed while already down
    WPARAM mouseKeys = 0;   // MK_ flags after the event
    bool alt = false;
    bool control = false;
    DWORD time = 0;
};

struct InputState {
    std::deque<RawEvent> raw;
    POINT cursor{0, 0};
    bool clipped = false;
    RECT clip{};
    std::array<BYTE, 256> async{};
    // Double clicks.
    int lastButton = 0;
    HWND lastWindow = nullptr;
    bool lastClient = false;
    DWORD lastTime = 0;
    POINT lastPt{};
    bool lastWasDouble = false;
    // Mouse-leave tracking.
    HWND tracked = nullptr;
    DWORD trackFlags = 0;
    // Hover tracking: the window, the delay, the point the pointer must stay near, client or frame.
    HWND hover = nullptr;
    UINT_PTR hoverArm = 0;  // counts the deadlines set; a deadline's timer carries its number
    DWORD hoverDelay = 0;
    POINT hoverOrigin{};
    bool hoverNonClient = false;
};

InputState& Input() {
    static InputState state;
    return state;
}

POINT CursorNow() {
    std::lock_guard lock(WmLock());
    return Input().cursor;
}

WPARAM MouseKeys(const std::array<BYTE, 256>& keys) {
    WPARAM mk = 0;
    if (keys[VK_LBUTTON] & 0x80) mk |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80) mk |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80) mk |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80) mk |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80) mk |= MK_CONTROL;
    return mk;
}

// The generic and the left-hand key change together.
void SetKey(std::array<BYTE, 256>& keys, int vk, bool down) {
    auto set = [&](int k) {
        if (down && !(keys[std::size_t(k)] & 0x80)) keys[std::size_t(k)] ^= 0x01;  // toggled on each press
        keys[std::size_t(k)] = BYTE(down ? (keys[std::size_t(k)] | 0x80) : (keys[std::size_t(k)] & ~0x80));
    };
    set(vk & 0xFF);
    if (vk == VK_SHIFT) set(VK_LSHIFT);
    if (vk == VK_CONTROL) set(VK_LCONTROL);
    if (vk == VK_MENU) set(VK_LMENU);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL);
    if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU);
}

void Queue(RawEvent e) {
    e.time = GetTickCount();  // before the lock: the clock has its own
    {
        std::lock_guard lock(WmLock());
        InputState& in = Input();
        e.pt = in.cursor;
        e.mouseKeys = MouseKeys(in.async);
        e.alt = (in.async[VK_MENU] & 0x80) != 0;
        e.control = (in.async[VK_CONTROL] & 0x80) != 0;
        in.raw.push_back(e);
    }
    WakeAllQueues();
}

// The asynchronous key state changes under the process lock: a presenter's thread feeds input while any
// thread reads it.
void SetAsyncKey(int vk, bool down) {
    std::lock_guard lock(WmLock());
    SetKey(Input().async, vk, down);
}

bool AsyncKeyDown(int vk) {
    std::lock_guard lock(WmLock());
    return (Input().async[std::size_t(vk & 0xFF)] & 0x80) != 0;
}

Window* KeyTarget(bool& sys) {
    sys = false;
    // Keys go to the focus window of the foreground application, else to its active window as system keys.
    const HWND fg = GetForegroundWindow();
    Window* top = Live(fg);
    if (!top) return nullptr;
    if (Window* f = Live(top->queue->focus)) return f;
    sys = true;
    return top;
}

DWORD RawTargetThread(const RawEvent& e) {
    if (e.kind == RawKind::Key || e.kind == RawKind::Wheel) {
        bool sys = false;
        const Window* w = KeyTarget(sys);
        return w ? w->threadId : 0;
    }
    if (const Window* c = Live(ScreenCapture())) return c->threadId;
    // The topmost visible top-level window under the pointer decides; no message is sent for this.
    for (const Window* t = Desktop()->firstChild; t; t = t->next) {
        const RECT r = WindowRectOnScreen(t);
        if ((t->style & WS_VISIBLE) && PtInRect(&r, e.pt)) return t->threadId;
    }
    return 0;
}

UINT ButtonMessage(int button, bool down, bool client, bool dbl) {
    UINT base = 0;
    switch (button) {
    case VK_LBUTTON: base = client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN; break;
    case VK_RBUTTON: base = client ? WM_RBUTTONDOWN : WM_NCRBUTTONDOWN; break;
    default: base = client ? WM_MBUTTONDOWN : WM_NCMBUTTONDOWN; break;
    }
    if (!down) return base + 1;
    return dbl ? base + 2 : base;
}

void CheckMouseLeave(HWND under, LRESULT hit) {
    std::lock_guard lock(WmLock());  // the tracking state is shared by every thread that cooks input
    InputState& in = Input();
    if (!in.tracked) return;
    if (ScreenCapture() == in.tracked) return;  // no leave while the tracked window captures the mouse
    const bool nonClient = (in.trackFlags & TME_NONCLIENT) != 0;
    const bool stillIn = under == in.tracked && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (stillIn) return;
    const HWND leaving = in.tracked;
    in.tracked = nullptr;
    in.trackFlags = 0;
    PostMessageA(leaving, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

inline constexpr int HoverSlack = 2;  // half of SPI_GETMOUSEHOVERWIDTH and SPI_GETMOUSEHOVERHEIGHT

// The hover deadline lives among its window's timers, which only the window's thread touches; another
// thread (cooking a move over its own window) only ends the hovering, and the owner drops the deadline
// when it finds it ended (DropEndedHoverDeadlines).
void DropHoverTimer(HWND hwnd) {
    if (!OwnedByCaller(hwnd)) return;
    if (Window* w = Live(hwnd); w && w->queue)
        std::erase_if(w->queue->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.message != WM_TIMER; });
}

void CancelHover() {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    if (!in.hover) return;
    DropHoverTimer(in.hover);
    in.hover = nullptr;
}

bool HoverDeadlineLive(const Timer& t) {
    std::lock_guard lock(WmLock());
    const InputState& in = Input();
    return in.hover == t.hwnd && in.hoverArm == t.id;
}

// Starts (or starts again) the hover delay at the pointer's position.
void ArmHover(HWND hwnd, DWORD delay, bool nonClient) {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    CancelHover();
    Window* w = Live(hwnd);
    if (!w || !w->queue) return;
    in.hover = hwnd;
    in.hoverDelay = delay;
    in.hoverOrigin = in.cursor;
    in.hoverNonClient = nonClient;
    w->queue->timers.push_back(Timer{hwnd, ++in.hoverArm, delay, GetTickCount64() + delay, nullptr,
                                     nonClient ? WM_NCMOUSEHOVER : WM_MOUSEHOVER});
    WakeQueue(*w->queue);
}

// A pointer move ends hovering when it leaves the window, and starts the delay again when it strays.
void FollowHover(HWND under, LRESULT hit, POINT pt) {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    if (!in.hover) return;
    const bool inPart = under == in.hover && (in.hoverNonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (!inPart) {
        CancelHover();
        return;
    }
    if (std::abs(pt.x - in.hoverOrigin.x) > HoverSlack || std::abs(pt.y - in.hoverOrigin.y) > HoverSlack)
        ArmHover(in.hover, in.hoverDelay, in.hoverNonClient);
}

bool IsDoubleClick(const RawEvent& e, HWND hwnd, bool client, const Window* w) {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    const bool eligible = !client || (w->cls && (w->cls->style & CS_DBLCLKS));
    const bool near = std::abs(e.pt.x - in.lastPt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(e.pt.y - in.lastPt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const bool dbl = eligible && !in.lastWasDouble && in.lastButton == e.button && in.lastWindow == hwnd &&
                     in.lastClient == client && e.time - in.lastTime <= GetDoubleClickTime() && near;
    in.lastButton = e.button;
    in.lastWindow = hwnd;
    in.lastClient = client;
    in.lastTime = e.time;
    in.lastPt = e.pt;
    in.lastWasDouble = dbl;  // a third press starts again
    return dbl;
}

void QueueMessage(ThreadQueue& q, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const RawEvent& e) {
    q.input.push_back(MSG{hwnd, msg, wParam, lParam, e.time, e.pt});
}

LPARAM PackPoint(POINT p) { return MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y))); }

void NotifyParentsOfPress(HWND hwnd, UINT press, POINT screen) {
    HWND current = hwnd;
    for (;;) {
        const Window* c = Live(current);
        if (!c || !c->IsChild() || (c->exStyle & WS_EX_NOPARENTNOTIFY) || !c->parent || c->parent == Desktop()) return;
        const HWND parent = c->parent->handle;
        POINT p = screen;
        ScreenToClient(parent, &p);
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(WORD(press), 0), PackPoint(p));
        current = parent;
    }
}

void CookMouse(ThreadQueue& q, const RawEvent& e) {
    // 1. The target.
    LRESULT hit = HTCLIENT;
    HWND captured = ScreenCapture();
    Window* w = Live(captured);
    if (!w) w = HitTestAt(e.pt, hit);
    const HWND hwnd = w ? w->handle : nullptr;
    // 2. Leave and hover tracking.
    CheckMouseLeave(hwnd, hit);
    if (e.kind == RawKind::Move) FollowHover(hwnd, hit, e.pt);
    if (!(w = Live(hwnd))) return;
    const bool press = e.kind == RawKind::Button && e.down;
    const UINT mouseMsg = e.kind == RawKind::Move ? WM_MOUSEMOVE : ButtonMessage(e.button, e.down, true, false);
    // 3. A disabled top-level window takes nothing.
    Window* top = TopLevelOf(w);
    if (!captured && (top->style & WS_DISABLED)) {
        SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(WORD(SHORT(HTERROR)), WORD(mouseMsg)));
        return;
    }
    // 4. Activation by a click.
    bool eat = false;
    if (press && !captured && (GetForegroundWindow() != top->handle)) {
        const HWND topHandle = top->handle;
        const LRESULT how = SendMessageA(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topHandle),
                                         MAKELPARAM(WORD(SHORT(hit)), WORD(mouseMsg)));
        if ((how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT || how == 0) && Live(topHandle)) {
            if (Window* t = Live(topHandle); t && t->prev)
                SetWindowPosCore(topHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ActivateWindow(topHandle, WA_CLICKACTIVE, true);
        }
        eat = how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT;
        if (!Live(hwnd)) return;
    }
    // 5. The cursor.
    if (!captured) {
        SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(WORD(SHORT(hit)), WORD(mouseMsg)));
        if (!(w = Live(hwnd))) return;
    }
    if (eat) return;
    // 6. A press on a child window is announced to its parents first (unless WS_EX_NOPARENTNOTIFY).
    if (press && !captured) NotifyParentsOfPress(hwnd, ButtonMessage(e.button, true, true, false), e.pt);
    if (!Live(hwnd)) return;
    // 7. The message.
    const bool client = captured || hit == HTCLIENT;
    POINT clientPt = e.pt;
    ScreenToClient(hwnd, &clientPt);
    if (e.kind == RawKind::Move) {
        if (client) QueueMessage(q, hwnd, WM_MOUSEMOVE, e.mouseKeys, PackPoint(clientPt), e);
        else QueueMessage(q, hwnd, WM_NCMOUSEMOVE, WPARAM(hit), PackPoint(e.pt), e);
        return;
    }
    const bool dbl = e.down && IsDoubleClick(e, hwnd, client, w);
    const UINT msg = ButtonMessage(e.button, e.down, client, dbl);
    if (client) QueueMessage(q, hwnd, msg, e.mouseKeys, PackPoint(clientPt), e);
    else QueueMessage(q, hwnd, msg, WPARAM(hit), PackPoint(e.pt), e);
}

void CookKey(ThreadQueue& q, const RawEvent& e) {
    bool sys = false;
    Window* w = KeyTarget(sys);
    if (!w || w->threadId != q.threadId) return;
    // Alt without Ctrl, and F10, make system keys.
    const bool altAlone = e.alt && !e.control;
    if (altAlone || e.vk == VK_F10 || e.vk == VK_MENU) sys = true;
    const KeyCode code = ScanCodeOf(e.vk);
    LPARAM lp = 1 | (LPARAM(code.scan) << 16) | (code.extended ? (LPARAM(1) << 24) : 0) |
                (e.alt ? (LPARAM(1) << 29) : 0);
    if (!e.down) lp |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    else if (e.repeat) lp |= LPARAM(1) << 30;
    lp = LPARAM(DWORD(lp));  // the key data is 32 bits
    const UINT msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    const WPARAM wp = WPARAM(e.vk) | (e.vk == VK_PACKET ? WPARAM(BYTE(e.packet)) << 16 : 0);
    QueueMessage(q, w->handle, msg, wp, lp, e);
}

void CookWheel(ThreadQueue& q, const RawEvent& e) {
    bool sys = false;
    Window* w = KeyTarget(sys);
    if (!w || w->threadId != q.threadId) return;
    QueueMessage(q, w->handle, WM_MOUSEWHEEL, MAKEWPARAM(WORD(e.mouseKeys), WORD(SHORT(e.delta))), PackPoint(e.pt), e);
}

}  // namespace

bool HasRawInputFor(DWORD threadId) {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    return !in.raw.empty() && (RawTargetThread(in.raw.front()) == threadId || RawTargetThread(in.raw.front()) == 0);
}

bool CookNextInput(ThreadQueue& q) {
    RawEvent e;
    {
        std::lock_guard lock(WmLock());
        InputState& in = Input();
        if (in.raw.empty()) return false;
        const DWORD target = RawTargetThread(in.raw.front());
        if (target != q.threadId && target != 0) return false;
        e = in.raw.front();
        in.raw.pop_front();
    }
    switch (e.kind) {
    case RawKind::Key: CookKey(q, e); break;
    case RawKind::Wheel: CookWheel(q, e); break;
    default: CookMouse(q, e); break;
    }
    return true;
}

void UpdateKeyStateFromMessage(ThreadQueue& q, const MSG& m) {
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: SetKey(q.keys, int(LOWORD(m.wParam)), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: SetKey(q.keys, int(LOWORD(m.wParam)), false); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
        SetKey(q.keys, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: SetKey(q.keys, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
        SetKey(q.keys, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: SetKey(q.keys, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
        SetKey(q.keys, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: case WM_NCMBUTTONUP: SetKey(q.keys, VK_MBUTTON, false); break;
    default: break;
    }
}

MSG HoverMessage(HWND hwnd, UINT message) {
    std::unique_lock lock(WmLock());
    InputState& in = Input();
    if (in.hover == hwnd) in.hover = nullptr;  // hovering ends with its message
    const DWORD keys = DWORD(MouseKeys(in.async));
    lock.unlock();
    MSG m{hwnd, message, 0, 0, GetTickCount(), CursorNow()};
    if (message == WM_MOUSEHOVER) {
        POINT p = m.pt;
        ScreenToClient(hwnd, &p);
        m.wParam = keys;
        m.lParam = PackPoint(p);
    } else {
        const Window* w = Live(hwnd);
        m.wParam = w ? WPARAM(NonClientHitTest(w, m.pt)) : WPARAM(HTNOWHERE);
        m.lParam = PackPoint(m.pt);
    }
    return m;
}

void ForgetTrackingFor(HWND hwnd) {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    if (in.hover == hwnd) in.hover = nullptr;
    if (in.tracked == hwnd) {
        in.tracked = nullptr;
        in.trackFlags = 0;
    }
    if (in.lastWindow == hwnd) in.lastWindow = nullptr;
}

void DropEndedHoverDeadlines(ThreadQueue& q) {
    std::erase_if(q.timers, [](const Timer& t) { return t.message != WM_TIMER && !HoverDeadlineLive(t); });
}

bool IsEndedHoverDeadline(const Timer& t) { return t.message != WM_TIMER && !HoverDeadlineLive(t); }

void ResetInput() {
    std::lock_guard lock(WmLock());
    Input() = InputState{};
}

}  // namespace kxp

using namespace kxp;

// ---- The simulator ----

void kxp::input::MoveMouse(int x, int y) {
    SetCursorPos(x, y);
    Queue(RawEvent{RawKind::Move});
}

void kxp::input::PressButton(int button) {
    SetAsyncKey(button, true);
    RawEvent e{RawKind::Button};
    e.button = button;
    e.down = true;
    Queue(e);
}

void kxp::input::ReleaseButton(int button) {
    SetAsyncKey(button, false);
    RawEvent e{RawKind::Button};
    e.button = button;
    e.down = false;
    Queue(e);
}

void kxp::input::Click(int x, int y, int button) {
    MoveMouse(x, y);
    PressButton(button);
    ReleaseButton(button);
}

void kxp::input::DoubleClick(int x, int y, int button) {
    Click(x, y, button);
    PressButton(button);
    ReleaseButton(button);
}

void kxp::input::TurnWheel(int delta) {
    RawEvent e{RawKind::Wheel};
    e.delta = delta;
    Queue(e);
}

void kxp::input::PressKey(int vk) {
    RawEvent e{RawKind::Key};
    e.vk = vk;
    e.down = true;
    e.repeat = AsyncKeyDown(vk);
    SetAsyncKey(vk, true);
    Queue(e);
}

void kxp::input::ReleaseKey(int vk) {
    SetAsyncKey(vk, false);
    RawEvent e{RawKind::Key};
    e.vk = vk;
    Queue(e);
}

void kxp::input::TapKey(int vk) {
    PressKey(vk);
    ReleaseKey(vk);
}

void kxp::input::TypeText(std::string_view text) {
    for (const char c : text) {
        int vk = 0;
        bool shift = false;
        if (KeyForCharacter(c, vk, shift)) {
            const bool shiftDown = AsyncKeyDown(VK_SHIFT);
            if (shift && !shiftDown) PressKey(VK_SHIFT);
            TapKey(vk);
            if (shift && !shiftDown) ReleaseKey(VK_SHIFT);
            continue;
        }
        TypeCharacter(c);
    }
}

void kxp::input::TypeCharacter(char c) {
    for (const bool down : {true, false}) {
        RawEvent e{RawKind::Key};
        e.vk = VK_PACKET;
        e.down = down;
        e.packet = c;
        Queue(e);
    }
}

int kxp::input::PumpMessages() {
    // A procedure that never validates its window would be handed WM_PAINT forever, as on the original
    // platform; the bound keeps a test from hanging on it.
    constexpr int Limit = 1'000'000;
    MSG msg;
    int count = 0;
    while (count < Limit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++count;
    }
    return count;
}

// ---- Win32 state calls ----

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    const bool sys = msg->message == WM_SYSKEYDOWN;
    if (msg->message != WM_KEYDOWN && !sys) return FALSE;
    const int vk = int(LOWORD(msg->wParam));
    char c = 0;
    if (vk == VK_PACKET) {
        c = char(BYTE(HIWORD(msg->wParam)));
    } else {
        const auto& k = CurrentQueue().keys;
        const bool alt = sys;
        c = CharacterOf(vk, (k[VK_SHIFT] & 0x80) != 0, (k[VK_CAPITAL] & 0x01) != 0,
                        !alt && (k[VK_CONTROL] & 0x80) != 0, (k[VK_NUMLOCK] & 0x01) != 0);
    }
    if (!c && vk != VK_PACKET) return TRUE;
    PostMessageA(msg->hwnd, sys ? WM_SYSCHAR : WM_CHAR, WPARAM(BYTE(c)), msg->lParam);
    return TRUE;
}

SHORT GetKeyState(int vk) {
    const BYTE k = CurrentQueue().keys[std::size_t(vk & 0xFF)];
    return SHORT(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) { return AsyncKeyDown(vk) ? SHORT(0x8000) : SHORT(0); }

BOOL GetKeyboardState(BYTE* keyState) {
    if (!keyState) return FALSE;
    const auto& k = CurrentQueue().keys;
    std::copy(k.begin(), k.end(), keyState);
    return TRUE;
}

BOOL SetKeyboardState(BYTE* keyState) {
    if (!keyState) return FALSE;
    auto& k = CurrentQueue().keys;
    std::copy(keyState, keyState + 256, k.begin());
    return TRUE;
}

UINT MapVirtualKeyA(UINT code, UINT mapType) {
    switch (mapType) {
    case MAPVK_VK_TO_VSC: return ScanCodeOf(int(code)).scan;
    case MAPVK_VSC_TO_VK: return UINT(VirtualKeyOfScan(WORD(code)));
    case MAPVK_VK_TO_CHAR: {
        const char c = CharacterOf(int(code), false, false, false, true);
        return UINT(BYTE(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    }
    default: return 0;
    }
}

int ToAscii(UINT virtualKey, UINT, const BYTE* keyState, WORD* chars, UINT) {
    if (!keyState || !chars) return 0;
    const bool alt = (keyState[VK_MENU] & 0x80) != 0;
    const char c = CharacterOf(int(virtualKey & 0xFF), (keyState[VK_SHIFT] & 0x80) != 0, (keyState[VK_CAPITAL] & 0x01) != 0,
                               !alt && (keyState[VK_CONTROL] & 0x80) != 0, (keyState[VK_NUMLOCK] & 0x01) != 0);
    if (!c) return 0;
    *chars = WORD(BYTE(c));
    return 1;
}

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = CursorNow();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    RECT limit = VirtualScreenRect();
    if (in.clipped) IntersectRect(&limit, &limit, &in.clip);
    in.cursor.x = std::clamp<LONG>(x, limit.left, std::max(limit.left, limit.right - 1));
    in.cursor.y = std::clamp<LONG>(y, limit.top, std::max(limit.top, limit.bottom - 1));
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    std::lock_guard lock(WmLock());
    InputState& in = Input();
    in.clipped = rect != nullptr;
    if (rect) {
        in.clip = *rect;
        SetCursorPos(in.cursor.x, in.cursor.y);
    }
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    if (!rect) return FALSE;
    std::lock_guard lock(WmLock());
    const InputState& in = Input();
    *rect = in.clipped ? in.clip : VirtualScreenRect();
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    InputState& in = Input();
    std::unique_lock lock(WmLock());  // the tracking state is shared by every thread that cooks input
    if (track->dwFlags & TME_QUERY) {
        DWORD flags = 0;
        HWND hwnd = nullptr;
        if (in.tracked) {
            flags |= TME_LEAVE | in.trackFlags;
            hwnd = in.tracked;
        }
        if (in.hover) {
            flags |= TME_HOVER | (in.hoverNonClient ? TME_NONCLIENT : 0);
            hwnd = in.hover;
        }
        track->dwFlags = flags;
        track->hwndTrack = hwnd;
        track->dwHoverTime = in.hover ? in.hoverDelay : 0;
        return TRUE;
    }
    if (!Checked(track->hwndTrack)) return FALSE;
    if (!OwnedByCaller(track->hwndTrack)) {
        // The hover deadline goes among the window's timers: set on its own thread.
        lock.unlock();
        TRACKMOUSEEVENT request = *track;
        return BOOL(CallOnOwnerThread(request.hwndTrack, [request]() mutable { return LRESULT(TrackMouseEvent(&request)); }));
    }
    const bool nonClient = (track->dwFlags & TME_NONCLIENT) != 0;
    if (track->dwFlags & TME_CANCEL) {
        if ((track->dwFlags & TME_LEAVE) && in.tracked == track->hwndTrack) {
            in.tracked = nullptr;
            in.trackFlags = 0;
        }
        if ((track->dwFlags & TME_HOVER) && in.hover == track->hwndTrack) CancelHover();
        return TRUE;
    }
    // Is the pointer over the window's part (client area, or frame with TME_NONCLIENT) now? Hit-testing
    // sends messages: the lock is not held meanwhile.
    const POINT cursor = in.cursor;
    lock.unlock();
    const Window* w = Live(track->hwndTrack);
    const RECT area = nonClient ? WindowRectOnScreen(w) : ClientRectOnScreen(w);
    const RECT client = ClientRectOnScreen(w);
    const bool inside = PtInRect(&area, cursor) && (!nonClient || !PtInRect(&client, cursor)) &&
                        WindowFromPoint(cursor) == track->hwndTrack;
    lock.lock();
    if (track->dwFlags & TME_LEAVE) {
        if (!inside) {
            // Already outside: the leave message comes at once.
            PostMessageA(track->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        } else {
            in.tracked = track->hwndTrack;
            in.trackFlags = track->dwFlags & TME_NONCLIENT;
        }
    }
    if ((track->dwFlags & TME_HOVER) && inside) {
        UINT delay = track->dwHoverTime;
        if (delay == HOVER_DEFAULT) SystemParametersInfoA(SPI_GETMOUSEHOVERTIME, 0, &delay, 0);
        ArmHover(track->hwndTrack, delay, nonClient);
    }
    return TRUE;
}
