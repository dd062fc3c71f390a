// The input path: hit-testing, activation by clicks, cursors, capture, double clicks, mouse-leave
// tracking, keys and characters, hooks, and the modal move loop driven by simulated input.

#include "tests/platform/wm_fixture.h"

namespace kxtest {
namespace {

using namespace kxp::input;

// The fixture adds one recording class, "Dbl", registered with CS_DBLCLKS, so double-click tests
// can compare it with classes lacking that style.
class Input : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        RegisterRecordingClass("Dbl", CS_DBLCLKS);
    }
};

// These are the messages a single click can produce on a top-level window, watched together so
// whole click traces can be compared.
const std::set<UINT> Mouse{WM_NCHITTEST, WM_MOUSEACTIVATE, WM_SETCURSOR, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                           WM_KILLFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDBLCLK};

TEST_F(Input, ClickActivatesAnInactiveWindow) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND b = Top("B", {300, 0, 500, 200}, WS_POPUP | WS_VISIBLE);
    // B was created last and is active, so the click on A has to activate it.
    ASSERT_EQ(GetActiveWindow(), b);
    Rec().Watch(Mouse);
    Click(50, 50);
    PumpMessages();
    // The trace has three parts. The move sends a hit test, WM_SETCURSOR and WM_MOUSEMOVE. The
    // press sends a hit test and WM_MOUSEACTIVATE, deactivates B, activates A, moves the focus,
    // then sends WM_SETCURSOR and the button-down. The release sends a hit test, WM_SETCURSOR and
    // the button-up.
    EXPECT_EQ(Rec().Take(),
              "A:WM_NCHITTEST A:WM_SETCURSOR A:WM_MOUSEMOVE A:WM_NCHITTEST A:WM_MOUSEACTIVATE B:WM_NCACTIVATE "
              "B:WM_ACTIVATE A:WM_NCACTIVATE A:WM_ACTIVATE B:WM_KILLFOCUS A:WM_SETFOCUS A:WM_SETCURSOR "
              "A:WM_LBUTTONDOWN A:WM_NCHITTEST A:WM_SETCURSOR A:WM_LBUTTONUP");
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetTopWindow(nullptr), a);  // raised
}

// Each case gives the answer A returns to WM_MOUSEACTIVATE, whether A ends up active, and whether
// A still receives the button-down.
struct MouseActivateCase {
    LRESULT answer;
    bool activates;
    bool delivers;
};

TEST_F(Input, MouseActivateAnswersAreRespected) {
    const MouseActivateCase cases[] = {
        {MA_ACTIVATE, true, true},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_NOACTIVATE, false, true},
        {MA_NOACTIVATEANDEAT, false, false},
    };
    for (const MouseActivateCase& c : cases) {
        // The window manager is reset for each case and the classes and recorder rebuilt, so every
        // click starts from the same state with B active.
        kxp::ResetWindowManager();
        for (const char* n : {"A", "B"}) RegisterRecordingClass(n);
        Rec().Reset();
        HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
        HWND b = Top("B", {300, 0, 500, 200}, WS_POPUP | WS_VISIBLE);
        Rec().On("A", WM_MOUSEACTIVATE, [&](HWND, WPARAM, LPARAM) { return c.answer; });
        Rec().Watch({WM_LBUTTONDOWN});
        Click(50, 50);
        PumpMessages();
        EXPECT_EQ(GetActiveWindow(), c.activates ? a : b) << c.answer;
        // The two *ANDEAT answers swallow the button-down, so the trace stays empty.
        EXPECT_EQ(Rec().Take(), c.delivers ? "A:WM_LBUTTONDOWN" : "") << c.answer;
    }
}

TEST_F(Input, TransparentAndDisabledChildrenPassTheClick) {
    HWND a = Top("A", {0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
    HWND b = Child("B", a, {0, 0, 100, 100}, 1);   // on top
    HWND c = Child("C", a, {50, 50, 150, 150}, 2); // below B
    Rec().On("B", WM_NCHITTEST, [](HWND, WPARAM, LPARAM) { return HTTRANSPARENT; });
    Rec().Watch({WM_LBUTTONDOWN});
    Click(60, 60);   // B is transparent: C below it takes the click
    Click(10, 10);   // nothing below B but the parent
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "C:WM_LBUTTONDOWN A:WM_LBUTTONDOWN");
    EnableWindow(c, FALSE);
    // Time moves on, so the next press falls outside the double-click interval of the earlier
    // clicks and arrives as a plain button-down.
    kxp::AdvanceTime(1000);
    Click(120, 120);  // a disabled child gives its area to its parent
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_LBUTTONDOWN");
    // WindowFromPoint skips disabled windows, so C's area now belongs to A.
    EXPECT_EQ(WindowFromPoint(POINT{120, 120}), a);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), a);  // B transparent, C disabled
    // ChildWindowFromPoint does not send hit tests, so the transparent B is still returned for its
    // own area.
    EXPECT_EQ(ChildWindowFromPoint(a, POINT{10, 10}), b);
    // A hit-test code is an int: a procedure that answers HTTRANSPARENT through a 32-bit unsigned type
    // (0xFFFFFFFF in the pointer-sized result) is transparent too.
    EnableWindow(c, TRUE);
    Rec().On("B", WM_NCHITTEST, [](HWND, WPARAM, LPARAM) { return LRESULT(UINT(HTTRANSPARENT)); });
    kxp::AdvanceTime(1000);
    Click(60, 60);
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "C:WM_LBUTTONDOWN");
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), c);
}

TEST_F(Input, DisabledTopLevelWindowRefusesClicksWithABeep) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    EnableWindow(a, FALSE);
    Rec().Watch({WM_LBUTTONDOWN, WM_SETCURSOR});
    const auto beeps = kxp::BeepLog().size();
    Click(50, 50);
    PumpMessages();
    // Click produces a move, a press and a release. Each still gets WM_SETCURSOR on the disabled
    // window, but no button messages are delivered.
    EXPECT_EQ(Rec().Take(), "A:WM_SETCURSOR A:WM_SETCURSOR A:WM_SETCURSOR");
    // The refused press produces exactly one beep.
    EXPECT_EQ(kxp::BeepLog().size(), beeps + 1);
}

// Each case gives the class, the delay between the two clicks, the x offset of the second click,
// and the message the second click must produce.
struct DoubleClickCase {
    const char* cls;
    DWORD delay;
    int dx;
    const char* second;
};

TEST_F(Input, DoubleClickSynthesis) {
    // The 500 and 501 delays show that the interval is inclusive at 500 ms. Offsets of 2 and 3 put
    // the second click inside and outside the double-click area.
    const DoubleClickCase cases[] = {
        {"Dbl", 100, 0, "WM_LBUTTONDBLCLK"},
        {"A", 100, 0, "WM_LBUTTONDOWN"},    // the class does not ask for double clicks
        {"Dbl", 501, 0, "WM_LBUTTONDOWN"},  // too late
        {"Dbl", 500, 2, "WM_LBUTTONDBLCLK"},
        {"Dbl", 100, 3, "WM_LBUTTONDOWN"},  // outside SM_CXDOUBLECLK
    };
    for (const DoubleClickCase& c : cases) {
        HWND w = Top(c.cls, {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
        Rec().Watch({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        // The jump in time keeps each case's first click from pairing with clicks of the previous
        // case.
        kxp::AdvanceTime(1000);
        Click(50, 50);
        kxp::AdvanceTime(c.delay);
        Click(50 + c.dx, 50);
        PumpMessages();
        EXPECT_EQ(Rec().Take(), std::string(c.cls) + ":WM_LBUTTONDOWN " + c.cls + ":" + c.second)
            << c.cls << " " << c.delay << " " << c.dx;
        DestroyWindow(w);
    }
    // A third click starts a new pair.
    Top("Dbl", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    kxp::AdvanceTime(1000);
    Click(50, 50);
    Click(50, 50);
    // The third click follows a completed double click, so it starts a new pair and arrives as a
    // plain button-down.
    Click(50, 50);
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "Dbl:WM_LBUTTONDOWN Dbl:WM_LBUTTONDBLCLK Dbl:WM_LBUTTONDOWN");
}

TEST_F(Input, CaptureChangedCases) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND b = Top("B", {200, 0, 300, 100}, WS_POPUP | WS_VISIBLE);
    Rec().Watch({WM_CAPTURECHANGED, WM_CANCELMODE, WM_ENABLE, WM_DESTROY});
    // The value starts at −1, so a later 0 proves the handler actually wrote it.
    LPARAM newCapture = -1;
    Rec().On("A", WM_CAPTURECHANGED, [&](HWND, WPARAM, LPARAM l) { newCapture = l; return LRESULT(0); });

    EXPECT_TRUE(ReleaseCapture());  // nothing captured: no message
    EXPECT_EQ(Rec().Take(), "");

    // SetCapture returns the previous capture, which is none at first and A on the repeat call.
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(a), a);  // again: no message
    EXPECT_EQ(Rec().Take(), "");
    ReleaseCapture();
    EXPECT_EQ(Rec().Take(), "A:WM_CAPTURECHANGED");
    // WM_CAPTURECHANGED's lParam names the new capture window: 0 on release, B when B takes it
    // over.
    EXPECT_EQ(newCapture, 0);
    EXPECT_EQ(GetCapture(), nullptr);

    SetCapture(a);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(Rec().Take(), "A:WM_CAPTURECHANGED");
    EXPECT_EQ(newCapture, LPARAM(b));
    ReleaseCapture();
    // This discards B's WM_CAPTURECHANGED from the release, which is not under test here.
    Rec().Clear();

    SetCapture(a);
    EnableWindow(a, FALSE);  // WM_CANCELMODE's default processing releases the capture
    // The capture changes inside WM_CANCELMODE's handling, so WM_CAPTURECHANGED comes between
    // WM_CANCELMODE and WM_ENABLE.
    EXPECT_EQ(Rec().Take(), "A:WM_CANCELMODE A:WM_CAPTURECHANGED A:WM_ENABLE");
    EnableWindow(a, TRUE);
    Rec().Clear();

    SetCapture(b);
    EXPECT_EQ(SetCapture(nullptr), b);  // a null window releases the capture
    EXPECT_EQ(GetCapture(), nullptr);
    Rec().Clear();

    SetCapture(a);
    DestroyWindow(a);
    // Destroying the capture window sends WM_CAPTURECHANGED before WM_DESTROY.
    EXPECT_EQ(Rec().Take(), "A:WM_CAPTURECHANGED A:WM_DESTROY");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, CapturedMouseGoesToTheCaptureInClientCoordinates) {
    HWND a = Top("A", {100, 100, 200, 200}, WS_POPUP | WS_VISIBLE);
    Top("B", {300, 300, 400, 400}, WS_POPUP | WS_VISIBLE);
    SetCapture(a);
    Rec().Watch({WM_MOUSEMOVE, WM_NCHITTEST, WM_SETCURSOR});
    POINT got{};
    Rec().On("A", WM_MOUSEMOVE, [&](HWND, WPARAM, LPARAM l) {
        got = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        return LRESULT(0);
    });
    // The pointer is over B, yet only A gets the move, with no hit test or WM_SETCURSOR recorded.
    // The screen point (350, 310) minus A's origin at (100, 100) gives (250, 210).
    MoveMouse(350, 310);
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_MOUSEMOVE");
    EXPECT_EQ(got.x, 250);
    EXPECT_EQ(got.y, 210);
}

TEST_F(Input, MouseLeaveIsPostedWhenThePointerLeaves) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Top("B", {200, 0, 300, 100}, WS_POPUP | WS_VISIBLE);
    MoveMouse(50, 50);
    PumpMessages();
    // The fields are the size, TME_LEAVE, the tracked window, and a hover time that leave tracking
    // does not use.
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, a, 0};
    ASSERT_TRUE(TrackMouseEvent(&t));
    Rec().Watch({WM_MOUSELEAVE, WM_MOUSEMOVE});
    // Moving within A keeps tracking alive without a leave.
    MoveMouse(60, 60);
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_MOUSEMOVE");
    MoveMouse(250, 50);
    PumpMessages();
    // The leave is posted to A before B sees its first move.
    EXPECT_EQ(Rec().Take(), "A:WM_MOUSELEAVE B:WM_MOUSEMOVE");
    MoveMouse(50, 50);
    MoveMouse(250, 50);
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_MOUSEMOVE B:WM_MOUSEMOVE");  // tracking ended with the first leave
    // Tracking from outside posts at once.
    ASSERT_TRUE(TrackMouseEvent(&t));
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_MOUSELEAVE");
}

TEST_F(Input, TypedTextBecomesCharacters) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    // The new visible window took the focus, so key input reaches A.
    ASSERT_EQ(GetFocus(), a);
    std::string typed;
    // Each character arrives as one WM_CHAR whose wParam is cast back to char and appended in
    // order.
    Rec().On("A", WM_CHAR, [&](HWND, WPARAM w, LPARAM) {
        typed += char(w);
        return LRESULT(0);
    });
    TypeText("aB1! x\xE9");
    PumpMessages();
    EXPECT_EQ(typed, "aB1! x\xE9");
}

TEST_F(Input, KeyMessagesCarryScanCodesRepeatsAndTransitions) {
    Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    std::vector<LPARAM> data;
    Rec().On("A", WM_KEYDOWN, [&](HWND, WPARAM, LPARAM l) { data.push_back(l); return LRESULT(0); });
    Rec().On("A", WM_KEYUP, [&](HWND, WPARAM, LPARAM l) { data.push_back(l); return LRESULT(0); });
    PressKey('A');
    PressKey('A');
    ReleaseKey('A');
    PumpMessages();
    ASSERT_EQ(data.size(), 3u);
    // In the lParam, the low word is the repeat count 1 and bits 16–23 hold the scan code 0x1E.
    // The second press adds bit 30, the previous-state-down flag 0x40000000. The release adds bit
    // 31, the transition flag, giving 0xC01E0001.
    EXPECT_EQ(data[0], LPARAM(0x001E0001));
    EXPECT_EQ(data[1], LPARAM(0x401E0001));  // previous state down
    EXPECT_EQ(data[2], LPARAM(DWORD(0xC01E0001)));
}

TEST_F(Input, AltMakesSystemKeysAndKeyStateFollowsTheQueue) {
    Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Rec().Watch({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_CHAR, WM_SYSCOMMAND});
    PressKey(VK_MENU);
    // The asynchronous state changes when the input is queued. GetKeyState changes only once the
    // queued message is read.
    EXPECT_TRUE(GetAsyncKeyState(VK_MENU) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);  // not read yet
    TapKey('F');
    ReleaseKey(VK_MENU);
    MSG msg;
    // Removing the Alt-down message from the queue is enough to update GetKeyState, even before it
    // is dispatched.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(GetKeyState(VK_MENU) & 0x8000);
    DispatchMessageA(&msg);
    PumpMessages();
    // With Alt held, both key-downs are system keys. F produces WM_SYSCHAR and a WM_SYSCOMMAND,
    // and both releases are WM_SYSKEYUP.
    EXPECT_EQ(Rec().Take(), "A:WM_SYSKEYDOWN A:WM_SYSKEYDOWN A:WM_SYSCHAR A:WM_SYSCOMMAND A:WM_SYSKEYUP A:WM_SYSKEYUP");
    EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
    // Caps Lock toggles.
    TapKey(VK_CAPITAL);
    PumpMessages();
    // Bit 0 of GetKeyState holds the toggle, which one tap of Caps Lock sets.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
}

// The hook returns 1 to discard the 'Q' key, both its press and its release. Every other key is
// passed down the chain.
LRESULT EatQ(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION && w == WPARAM('Q')) return 1;
    return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(Input, KeyboardHookCanEatKeys) {
    Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HHOOK h = SetWindowsHookExA(WH_KEYBOARD, &EatQ, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(h);
    std::string typed;
    Rec().On("A", WM_CHAR, [&](HWND, WPARAM w, LPARAM) { typed += char(w); return LRESULT(0); });
    // The lower-case q still has the virtual key 'Q', so the hook eats it and only "aa" reaches
    // WM_CHAR.
    TypeText("aqa");
    PumpMessages();
    EXPECT_EQ(typed, "aa");
    EXPECT_TRUE(UnhookWindowsHookEx(h));
    // A second unhook fails because the hook is already removed.
    EXPECT_FALSE(UnhookWindowsHookEx(h));
}

TEST_F(Input, PressesOnChildrenAreAnnouncedToTheParents) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND b = Child("B", a, {10, 10, 110, 110});
    Child("C", b, {10, 10, 50, 50});
    Rec().Watch({WM_PARENTNOTIFY, WM_LBUTTONDOWN});
    LPARAM at = 0;
    WPARAM what = 0;
    Rec().On("A", WM_PARENTNOTIFY, [&](HWND, WPARAM w, LPARAM l) { what = w; at = l; return LRESULT(0); });
    // (30, 30) lies on C, whose screen rectangle is 20–60 inside B. WM_PARENTNOTIFY goes to B
    // first and then to A, before C gets the button.
    Click(30, 30);
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "B:WM_PARENTNOTIFY A:WM_PARENTNOTIFY C:WM_LBUTTONDOWN");
    EXPECT_EQ(LOWORD(what), WM_LBUTTONDOWN);
    // A is a frameless popup at the screen origin, so the point in its client coordinates is still
    // (30, 30).
    EXPECT_EQ(at, MAKELPARAM(30, 30));  // in the parent's client coordinates
}

TEST_F(Input, WheelAndContextMenuClimbToTheParent) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND b = Child("B", a, {0, 0, 100, 100});
    SetFocus(b);
    Rec().Watch({WM_MOUSEWHEEL, WM_CONTEXTMENU, WM_RBUTTONUP});
    TurnWheel(-WHEEL_DELTA);
    Click(20, 20, VK_RBUTTON);
    PumpMessages();
    // The wheel goes to the focused B and, left unhandled, climbs to A. The right button-up on B
    // produces WM_CONTEXTMENU, which climbs the same way.
    EXPECT_EQ(Rec().Take(), "B:WM_MOUSEWHEEL A:WM_MOUSEWHEEL B:WM_RBUTTONUP B:WM_CONTEXTMENU A:WM_CONTEXTMENU");
}

TEST_F(Input, CaptionDragRunsTheMoveLoop) {
    HWND a = Top("A", {100, 100, 400, 300});
    RECT before{};
    GetWindowRect(a, &before);
    Rec().Watch({WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE, WM_CAPTURECHANGED});
    // Hold the caption, drag by (30, 20) in two steps, release; all queued before the loop runs.
    MoveMouse(200, 110);
    PressButton(VK_LBUTTON);
    MoveMouse(215, 120);
    MoveMouse(230, 130);
    ReleaseButton(VK_LBUTTON);
    PumpMessages();
    EXPECT_EQ(Rec().Take(),
              "A:WM_SYSCOMMAND A:WM_ENTERSIZEMOVE A:WM_MOVING A:WM_MOVING A:WM_MOVING A:WM_CAPTURECHANGED "
              "A:WM_EXITSIZEMOVE");
    RECT after{};
    GetWindowRect(a, &after);
    // The offsets 230 − 200 = 30 and 130 − 110 = 20 carry over to the window rectangle unchanged.
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
}

TEST_F(Input, BorderDragSizesWithinLimits) {
    HWND a = Top("A", {100, 100, 400, 300});
    // The procedure trims 10 pixels from every proposed rectangle, and returning TRUE marks the
    // rectangle as changed.
    Rec().On("A", WM_SIZING, [](HWND, WPARAM, LPARAM l) {
        reinterpret_cast<RECT*>(l)->right -= 10;  // the application may change the rectangle
        return LRESULT(TRUE);
    });
    // x = 399 lies in the right sizing border of a window that ends at 400.
    MoveMouse(399, 200);  // right border
    PressButton(VK_LBUTTON);
    MoveMouse(449, 200);
    ReleaseButton(VK_LBUTTON);
    PumpMessages();
    RECT r{};
    GetWindowRect(a, &r);
    // Dragging 50 pixels moves the right edge to 450, and the procedure's trim brings it to 440.
    EXPECT_EQ(r.right, 440);
    MoveMouse(r.right - 1, 200);
    PressButton(VK_LBUTTON);
    MoveMouse(0, 200);  // far too small: held at the minimum tracking size
    ReleaseButton(VK_LBUTTON);
    PumpMessages();
    GetWindowRect(a, &r);
    // Dragging the right edge to x = 0 would make the width negative, so the result is held at the
    // minimum tracking width.
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

using namespace kxp::input;

class NonClientInput : public WmTest {};

TEST_F(NonClientInput, CaptionButtonsAndDoubleClicks) {
    HWND a = Top("A", {100, 100, 400, 300});
    // Double click on the caption maximizes, and again restores.
    DoubleClick(200, 110);
    PumpMessages();
    EXPECT_TRUE(IsZoomed(a));
    kxp::AdvanceTime(1000);
    RECT r{};
    GetWindowRect(a, &r);
    // Maximizing moved the caption, so its position is read again before the second double click.
    DoubleClick(200, r.top + 10);
    PumpMessages();
    EXPECT_FALSE(IsZoomed(a));
    // Pressing the close button and releasing elsewhere does nothing; a full click closes.
    Rec().Watch({WM_SYSCOMMAND, WM_CLOSE});
    kxp::AdvanceTime(1000);
    // This is the close button's centre: the right edge minus the 4-pixel frame, the 2-pixel gap
    // and half the 16-pixel button.
    MoveMouse(400 - 4 - 2 - 8, 110);
    PressButton(VK_LBUTTON);
    MoveMouse(200, 200);
    ReleaseButton(VK_LBUTTON);
    PumpMessages();
    EXPECT_TRUE(IsWindow(a));
    kxp::AdvanceTime(1000);  // not a double click
    Click(400 - 4 - 2 - 8, 110);
    PumpMessages();
    // Only the full click produces a command, and WM_CLOSE's default processing destroys the
    // window.
    EXPECT_EQ(Rec().Take(), "A:WM_SYSCOMMAND A:WM_CLOSE");
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(NonClientInput, KeyboardCommands) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND b = Child("B", a, {0, 0, 100, 100});
    SetFocus(b);
    std::vector<LPARAM> where;
    // Shift+F10 and the Apps key both ask the focused child for a context menu, and the request
    // climbs to A.
    Rec().On("A", WM_CONTEXTMENU, [&](HWND, WPARAM, LPARAM l) { where.push_back(l); return LRESULT(0); });
    PressKey(VK_SHIFT);
    TapKey(VK_F10);
    ReleaseKey(VK_SHIFT);
    TapKey(VK_APPS);
    PumpMessages();
    // Each request carries −1 in place of a point because it came from the keyboard.
    EXPECT_EQ(where, (std::vector<LPARAM>{-1, -1}));  // from the keyboard: no point
    PressKey(VK_MENU);
    TapKey(VK_F4);
    ReleaseKey(VK_MENU);
    PumpMessages();
    // Alt+F4 closes the top-level window even though the focus is on its child.
    EXPECT_FALSE(IsWindow(a));
}

// In a mouse hook, wParam is the mouse message. Only WM_RBUTTONDOWN is eaten, so the matching
// button-up still arrives.
LRESULT EatRightButton(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION && w == WM_RBUTTONDOWN) return 1;
    return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(NonClientInput, MouseHookAndQueuedInputForANestedLoop) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    // A thread id of 0 asks for a global hook rather than one for this thread.
    HHOOK h = SetWindowsHookExA(WH_MOUSE, &EatRightButton, nullptr, 0);
    Rec().Watch({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDOWN, WM_KEYDOWN});
    Click(10, 10, VK_RBUTTON);
    // Input queued before a nested loop starts is read by that loop, in order.
    Click(20, 20);
    TapKey(VK_ESCAPE);
    bool done = false;
    // The loop below ends once A handles the Escape key-down.
    Rec().On("A", WM_KEYDOWN, [&](HWND, WPARAM w, LPARAM) { done = w == WPARAM(VK_ESCAPE); return LRESULT(0); });
    MSG msg;
    while (!done && GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
    // The right button-down is missing because the hook ate it. Everything else arrives in the
    // order it was queued.
    EXPECT_EQ(Rec().Take(), "A:WM_RBUTTONUP A:WM_LBUTTONDOWN A:WM_KEYDOWN");
    UnhookWindowsHookEx(h);
    (void)a;
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

using namespace kxp::input;

// This is an empty type, thrown from window procedures to unwind through modal loops.
struct LoopFailure {};

TEST_F(NonClientInput, ExceptionFromTheMoveLoopReleasesTheCapture) {
    HWND a = Top("A", {100, 100, 400, 300});
    // The handler throws from the first WM_MOVING, out of the middle of a caption drag.
    Rec().On("A", WM_MOVING, [](HWND, WPARAM, LPARAM) -> LRESULT { throw LoopFailure(); });
    MoveMouse(200, 110);
    PressButton(VK_LBUTTON);
    MoveMouse(220, 120);
    ReleaseButton(VK_LBUTTON);
    EXPECT_THROW(PumpMessages(), LoopFailure);
    // The drag loop gives up the capture while the exception passes through it, and the window
    // survives.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(IsWindow(a));
    PumpMessages();  // the rest of the input is still there and harmless
}

TEST_F(NonClientInput, ExceptionFromTheScrollBarLoopsReleasesTheCapture) {
    HWND a = Top("A", {0, 0, 200, 300}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    // The range is 0–99 with a page of 10 and the position at 0, so the thumb sits at the top of
    // the bar.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(a, SB_VERT, &si, TRUE);
    PumpMessages();
    int requests = 0;
    // The arrow's repetition (the second request) and the thumb's first move throw.
    Rec().On("A", WM_VSCROLL, [&](HWND, WPARAM, LPARAM) -> LRESULT {
        // The counter makes the second WM_VSCROLL throw, after the first has been handled
        // normally.
        if (++requests == 2) throw LoopFailure();
        return 0;
    });
    // The window is 200 by 300 with the bar on its right, so (190, 290) lies on the bottom arrow.
    MoveMouse(190, 290);  // the down arrow, held
    PressButton(VK_LBUTTON);
    EXPECT_THROW(
        {
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
        },
        LoopFailure);
    EXPECT_EQ(GetCapture(), nullptr);
    ReleaseButton(VK_LBUTTON);
    PumpMessages();

    // With the counter at 1, the very next request, the thumb's first move, is the second one and
    // throws.
    requests = 1;
    kxp::AdvanceTime(1000);
    // The position is still 0, so the thumb is at the top of the track, just below the upper
    // arrow.
    MoveMouse(190, 20);  // the thumb, dragged
    PressButton(VK_LBUTTON);
    MoveMouse(190, 100);
    EXPECT_THROW(PumpMessages(), LoopFailure);
    EXPECT_EQ(GetCapture(), nullptr);
    ReleaseButton(VK_LBUTTON);
    PumpMessages();
}

TEST_F(NonClientInput, ClipCursorLimitsThePointer) {
    RECT clip{100, 100, 200, 150};
    ClipCursor(&clip);
    MoveMouse(500, 10);
    POINT p{};
    GetCursorPos(&p);
    // (500, 10) is pulled into the clip rectangle. Its right and bottom edges are exclusive, so x
    // stops at 199, and y is raised to the top edge at 100.
    EXPECT_EQ(p.x, 199);
    EXPECT_EQ(p.y, 100);
    RECT got{};
    GetClipCursor(&got);
    EXPECT_TRUE(EqualRect(&got, &clip));
    ClipCursor(nullptr);
    MoveMouse(5000, 5000);  // the virtual screen still bounds it
    GetCursorPos(&p);
    // The screen is 1280 by 1024, so the pointer stops at (1279, 1023).
    EXPECT_EQ(p.x, 1279);
    EXPECT_EQ(p.y, 1023);
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

using namespace kxp::input;

// This test menu provider has a fixed bar height of 25, paints the bar green, and records every
// call to open the bar.
class FakeMenus : public kxp::MenuBarProvider {
public:
    int BarHeight(HWND, HMENU, int) override { return 25; }
    void PaintBar(HWND, HMENU, HDC dc, const RECT& bar) override {
        HBRUSH b = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(dc, &bar, b);
        DeleteObject(b);
    }
    void TrackBar(HWND, HMENU menu, WPARAM command, LPARAM lParam) override {
        // For SC_KEYMENU the recorded value is the key's lParam. Any other way of opening the bar
        // is recorded as −2.
        calls.push_back({menu, command == SC_KEYMENU ? lParam : -2});
    }
    std::vector<std::pair<HMENU, LPARAM>> calls;
};

TEST_F(NonClientInput, MenuBarsGoThroughTheMenuManager) {
    const HMENU menu = reinterpret_cast<HMENU>(0x777);
    kxp::SetMenuBarProvider(nullptr);  // the menus' own bar comes with the first menu an earlier test made
    HWND a = CreateWindowExA(0, "A", "a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr, menu, nullptr,
                             nullptr);
    RECT c{};
    GetClientRect(a, &c);
    // The client height is 200 minus the 4-pixel frame, the 18-pixel caption, a 19-pixel menu bar
    // and the bottom frame, giving 155.
    EXPECT_EQ(c.bottom, 200 - 4 - 18 - 19 - 4);  // without a menu manager the bar is SM_CYMENU high
    FakeMenus menus;
    kxp::SetMenuBarProvider(&menus);
    GetClientRect(a, &c);
    // Installing the provider changes the menu bar to 25 pixels at once, with no resize, so the
    // client height becomes 149.
    EXPECT_EQ(c.bottom, 200 - 4 - 18 - 25 - 4);
    PumpMessages();
    // The pixel 10 rows into the bar shows the provider's green paint.
    EXPECT_EQ(kxp::ScreenPixel(150, 100 + 4 + 18 + 10), RGB(0, 128, 0));
    TapKey(VK_MENU);              // Alt alone
    PressKey(VK_MENU);
    TapKey('F');                  // Alt+F
    ReleaseKey(VK_MENU);
    Click(150, 100 + 4 + 18 + 10);  // on the bar
    PumpMessages();
    kxp::SetMenuBarProvider(nullptr);
    ASSERT_EQ(menus.calls.size(), 3u);  // releasing Alt after Alt+F does not open the menu again
    // Alt alone opens the bar with lParam 0, Alt+F passes 'f' in lower case, and the click on the
    // bar is recorded as −2.
    EXPECT_EQ(menus.calls[0], std::make_pair(menu, LPARAM(0)));
    EXPECT_EQ(menus.calls[1], std::make_pair(menu, LPARAM('f')));
    EXPECT_EQ(menus.calls[2].second, -2);
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

using namespace kxp::input;

TEST_F(NonClientInput, WindowScrollBars) {
    HWND a = Top("A", {0, 0, 200, 300}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0};
    // The position of 500 is clamped to max − page + 1 = 99 − 10 + 1 = 90, and that value is
    // returned.
    EXPECT_EQ(SetScrollInfo(a, SB_VERT, &si, TRUE), 90);  // clamped to max - page + 1
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(a, SB_VERT, &got));
    EXPECT_EQ(got.nMax, 99);
    EXPECT_EQ(got.nPage, 10u);
    // SetScrollPos returns the old position, 90.
    EXPECT_EQ(SetScrollPos(a, SB_VERT, 0, TRUE), 90);
    EXPECT_EQ(GetScrollPos(a, SB_VERT), 0);
    RECT c{};
    GetClientRect(a, &c);
    // The vertical bar takes 17 pixels from the client width.
    EXPECT_EQ(c.right, 200 - 17);
    PumpMessages();

    std::vector<std::pair<WORD, WORD>> requests;
    Rec().On("A", WM_VSCROLL, [&](HWND, WPARAM w, LPARAM) {
        requests.push_back({LOWORD(w), HIWORD(w)});
        return LRESULT(0);
    });
    Click(190, 290);   // the down arrow
    kxp::AdvanceTime(1000);
    // The position was reset to 0, so the thumb is at the top and y = 250 lies on the track below
    // it.
    Click(190, 250);   // the track below the thumb
    kxp::AdvanceTime(1000);
    MoveMouse(190, 20);  // the thumb, at the top
    PressButton(VK_LBUTTON);
    // The thumb is dragged by half the track length: (300 − 2 × 17) / 2 = 133 pixels below the
    // arrows.
    MoveMouse(190, 20 + (300 - 2 * 17) / 2);
    ReleaseButton(VK_LBUTTON);
    PumpMessages();
    ASSERT_GE(requests.size(), 7u);
    EXPECT_EQ(requests[0].first, SB_LINEDOWN);
    // Each arrow or track action is closed by SB_ENDSCROLL.
    EXPECT_EQ(requests[1].first, SB_ENDSCROLL);
    EXPECT_EQ(requests[2].first, SB_PAGEDOWN);
    EXPECT_EQ(requests[3].first, SB_ENDSCROLL);
    EXPECT_EQ(requests[4].first, SB_THUMBTRACK);
    EXPECT_NEAR(requests[4].second, 50, 3);  // half-way down the track
    // The drag ends with SB_THUMBPOSITION followed by SB_ENDSCROLL.
    EXPECT_EQ(requests[requests.size() - 2].first, SB_THUMBPOSITION);
    EXPECT_EQ(requests.back().first, SB_ENDSCROLL);

    // Holding the arrow repeats: first after 400 ms, then every 50 ms.
    requests.clear();
    kxp::AdvanceTime(1000);
    MoveMouse(190, 290);
    PressButton(VK_LBUTTON);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // the press, which runs the repeat loop in DispatchMessage
    const DWORD start = GetTickCount();
    // At 500 ms of virtual time the timer queues the button release, which ends the repeat loop.
    SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR, DWORD) { kxp::input::ReleaseButton(VK_LBUTTON); });
    DispatchMessageA(&msg);
    PumpMessages();
    // Time is virtual, so exactly 500 ms pass between the press and the end.
    EXPECT_EQ(GetTickCount() - start, 500u);
    // At once, at 400 ms and at 450 ms; at 500 ms the release is read first; then the end.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].first, SB_LINEDOWN);
    EXPECT_EQ(requests.back().first, SB_ENDSCROLL);

    // Nothing left to scroll: the bar goes and the client area grows; with SIF_DISABLENOSCROLL it stays.
    si = SCROLLINFO{sizeof si, SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
    // A range of 0–9 with a page of 10 leaves nothing to scroll, so the bar is removed and the
    // client width returns to 200.
    SetScrollInfo(a, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLongA(a, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(a, &c);
    EXPECT_EQ(c.right, 200);
    si.fMask |= SIF_DISABLENOSCROLL;
    // With SIF_DISABLENOSCROLL the bar stays in the style.
    SetScrollInfo(a, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLongA(a, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(NonClientInput, DoubleClickOnAScrollBarArrowScrollsTwice) {
    HWND a = Top("A", {0, 0, 200, 300}, WS_POPUP | WS_VISIBLE | WS_VSCROLL, nullptr, 0);
    // This replaces the class style with CS_DBLCLKS alone, so the second click of a pair arrives
    // as a double click.
    SetClassLongPtrA(a, GCL_STYLE, CS_DBLCLKS);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(a, SB_VERT, &si, TRUE);
    PumpMessages();
    int lines = 0;
    Rec().On("A", WM_VSCROLL, [&](HWND, WPARAM w, LPARAM) {
        if (LOWORD(w) == SB_LINEDOWN) ++lines;
        return LRESULT(0);
    });
    DoubleClick(190, 290);  // the down arrow
    PumpMessages();
    // The double click on the arrow counts as a second press, giving two SB_LINEDOWN requests.
    EXPECT_EQ(lines, 2);
}

TEST_F(NonClientInput, ScrollBarControlsReceiveTheirMessages) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
    Rec().Watch({WM_USER});
    UINT seen = 0;
    Rec().On("A", SBM_SETSCROLLINFO, [&](HWND, WPARAM, LPARAM) { seen = SBM_SETSCROLLINFO; return LRESULT(42); });
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 3, 0};
    // For SB_CTL, SetScrollInfo forwards the request to the window itself as SBM_SETSCROLLINFO and
    // returns the handler's 42.
    EXPECT_EQ(SetScrollInfo(a, SB_CTL, &si, TRUE), 42);
    EXPECT_EQ(seen, SBM_SETSCROLLINFO);
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

using namespace kxp::input;

TEST_F(Input, F1AsksForHelpWhichClimbsToParentAndOwner) {
    HWND owner = Top("A", {0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
    HWND popup = Top("B", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE, owner);
    HWND child = Child("C", popup, {0, 0, 50, 50}, 7);
    // The 7 given to Child and the 4711 set here must reappear in the HELPINFO.
    SetWindowContextHelpId(child, 4711);
    SetFocus(child);
    PumpMessages();
    HELPINFO seen{};
    Rec().Watch({WM_HELP});
    Rec().On("A", WM_HELP, [&](HWND, WPARAM, LPARAM l) {
        seen = *reinterpret_cast<const HELPINFO*>(l);
        return LRESULT(1);
    });
    TapKey(VK_F1);
    PumpMessages();
    // WM_HELP starts at the focused child C, climbs to its parent B, and then to B's owner A,
    // where the handler returns 1.
    EXPECT_EQ(Rec().Take(), "C:WM_HELP B:WM_HELP A:WM_HELP");
    EXPECT_EQ(seen.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(seen.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(seen.iCtrlId, 7);
    EXPECT_EQ(seen.hItemHandle, child);
    EXPECT_EQ(seen.dwContextId, 4711u);
    SetFocus(nullptr);  // no focus: the active window asks
    TapKey(VK_F1);
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "B:WM_HELP A:WM_HELP");
}

TEST_F(Input, ParentsDecideCursorAndActivationFirst) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    Child("B", a, {0, 0, 100, 100});
    HWND other = Top("C", {300, 0, 400, 100}, WS_POPUP | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), other);
    const HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    // A sets the cross cursor and returns TRUE, which stops the child's own cursor from being
    // used.
    Rec().On("A", WM_SETCURSOR, [&](HWND, WPARAM, LPARAM) {
        SetCursor(cross);
        return LRESULT(TRUE);  // the parent decided: the child's class cursor is not used
    });
    Rec().On("A", WM_MOUSEACTIVATE, [](HWND, WPARAM, LPARAM) { return MA_NOACTIVATE; });
    // (50, 50) lies on child B, yet A's answers decide both the cursor and the activation.
    Click(50, 50);  // on the child
    PumpMessages();
    EXPECT_EQ(GetCursor(), cross);
    EXPECT_EQ(GetActiveWindow(), other);  // the parent's MA_NOACTIVATE holds for its child
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

using namespace kxp::input;

TEST_F(Input, HoverComesAfterThePointerRests) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    MoveMouse(50, 50);
    PumpMessages();
    // Hover and leave are tracked together, with a hover time of 300 ms.
    TRACKMOUSEEVENT t{sizeof t, TME_HOVER | TME_LEAVE, a, 300};
    ASSERT_TRUE(TrackMouseEvent(&t));
    TRACKMOUSEEVENT q{sizeof q, TME_QUERY, nullptr, 0};
    TrackMouseEvent(&q);
    EXPECT_EQ(q.dwFlags, TME_HOVER | TME_LEAVE);
    EXPECT_EQ(q.dwHoverTime, 300u);
    Rec().Watch({WM_MOUSEHOVER, WM_MOUSELEAVE});
    LPARAM at = 0;
    Rec().On("A", WM_MOUSEHOVER, [&](HWND, WPARAM, LPARAM l) { at = l; return LRESULT(0); });
    const DWORD start = GetTickCount();
    kxp::AdvanceTime(200);
    // The move of one pixel stays inside the hover rectangle, so the 300 ms count keeps running
    // from the start.
    MoveMouse(51, 51);   // within the hover rectangle: the delay goes on
    kxp::AdvanceTime(50);
    // At 250 ms the pointer strays to (60, 60). The count restarts there and fires 300 ms later,
    // at 550.
    MoveMouse(60, 60);   // strays: the delay starts again from here
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "");
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // waits on virtual time
    DispatchMessageA(&msg);
    EXPECT_EQ(Rec().Take(), "A:WM_MOUSEHOVER");
    EXPECT_EQ(GetTickCount() - start, 550u);
    // The hover lParam is the resting point in A's client coordinates.
    EXPECT_EQ(at, MAKELPARAM(60, 60));
    // Hover fires only once per tracking request, so further time brings nothing.
    kxp::AdvanceTime(1000);  // once only
    PumpMessages();
    EXPECT_EQ(Rec().Take(), "");
    MoveMouse(500, 500);  // leave tracking continues after the hover
    PumpMessages();
    // Leave tracking outlives the hover, so moving out still posts WM_MOUSELEAVE.
    EXPECT_EQ(Rec().Take(), "A:WM_MOUSELEAVE");
}

}  // namespace
}  // namespace kxtest
