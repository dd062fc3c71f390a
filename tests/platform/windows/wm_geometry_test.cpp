// Positioning, z-order, the window tree, non-client geometry, focus and activation, window data.

#include "tests/platform/wm_fixture.h"

namespace kxtest {
namespace {

class Geometry : public WmTest {};

// The procedure edits the WINDOWPOS it is handed in WM_WINDOWPOSCHANGING, and the test checks that
// the edited values are the ones applied: the requested width of 300 becomes 150, while the height
// of 40 passes through unchanged.
TEST_F(Geometry, SetWindowPosLetsTheProcedureChangeTheRequest) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    // WM_GETMINMAXINFO is watched but never appears in the expected trace, so the test also
    // asserts that SetWindowPos sends no such query to this popup.
    Rec().Watch({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE, WM_GETMINMAXINFO});
    Rec().On("A", WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM l) {
        auto* wp = reinterpret_cast<WINDOWPOS*>(l);
        wp->cx = 150;  // the procedure overrides the width
        return LRESULT(0);
    });
    // SWP_NOZORDER and SWP_NOACTIVATE keep activation and z-order messages out of the trace, so
    // only the positioning sequence is compared.
    ASSERT_TRUE(SetWindowPos(a, nullptr, 10, 20, 300, 40, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(Rec().Take(), "A:WM_WINDOWPOSCHANGING A:WM_NCCALCSIZE A:WM_WINDOWPOSCHANGED A:WM_MOVE A:WM_SIZE");
    RECT r{};
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    // A width of 150 instead of the requested 300 shows that the rectangle comes from the
    // structure after the procedure edited it, not from the arguments.
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 40);
    // Moving only: no WM_SIZE.
    SetWindowPos(a, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Here x changes from 10 to 30 while the size stays the same, so WM_MOVE is still sent but
    // WM_SIZE is not.
    EXPECT_EQ(Rec().Take(), "A:WM_WINDOWPOSCHANGING A:WM_NCCALCSIZE A:WM_WINDOWPOSCHANGED A:WM_MOVE");
}

// Top is called without a style. The test relies on that default giving a window whose size is
// held between the tracking limits.
TEST_F(Geometry, SizeableWindowsAreHeldToTheirTrackingLimits) {
    HWND a = Top("A", {0, 0, 300, 300});
    // The maximum is written before DefWindowProcA runs, and the test expects the value to survive
    // that call. No minimum is set, so the default minimum stays in force.
    Rec().On("A", WM_GETMINMAXINFO, [](HWND h, WPARAM w, LPARAM l) {
        reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = POINT{250, 250};
        return DefWindowProcA(h, WM_GETMINMAXINFO, w, l);
    });
    // The request of 1000 by 10 is clamped from both sides. The width drops to the 250 maximum,
    // and the height rises from 10 to SM_CYMINTRACK.
    MoveWindow(a, 0, 0, 1000, 10, TRUE);
    RECT r{};
    GetWindowRect(a, &r);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
}

TEST_F(Geometry, ZOrderOperations) {
    HWND p = Top("A", {0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
    HWND a = Child("B", p, {0, 0, 10, 10}, 1);
    HWND b = Child("C", p, {0, 0, 10, 10}, 2);
    HWND c = Child("D", p, {0, 0, 10, 10}, 3);
    // The lambda walks the children from the top of the z-order downward, with GW_CHILD followed
    // by GW_HWNDNEXT, and joins their class names.
    auto order = [&] {
        std::string s;
        for (HWND h = GetWindow(p, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) s += ClassOf(h);
        return s;
    };
    EXPECT_EQ(order(), "BCD");  // creation order, first on top
    // HWND_TOP moves D to the front, so BCD becomes DBC.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "DBC");
    // HWND_BOTTOM sends D to the end again, which gives BCD.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "BCD");
    // Passing a sibling as the insert-after window places B directly below D, the last child, so
    // BCD becomes CDB.
    SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // insert after
    EXPECT_EQ(order(), "CDB");
    // Variable a is B, b is C and c is D. In CDB the first child is C, the last is B, and the
    // window before B is D.
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), c);
}

TEST_F(Geometry, TopmostWindowsStayAboveTheOthers) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
    HWND b = Top("B", {0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetTopWindow(nullptr), a);
    // BringWindowToTop cannot lift the non-topmost B above the topmost A. B ends up directly below
    // A instead.
    BringWindowToTop(b);
    EXPECT_EQ(GetTopWindow(nullptr), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    // HWND_NOTOPMOST clears WS_EX_TOPMOST again.
    SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(Geometry, OwnedWindowsStayAboveTheirOwner) {
    HWND owner = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND owned = Top("B", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, owner);
    HWND other = Top("C", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    // Raising the owner brings its owned window along above it. C was created last, yet it ends up
    // below both.
    BringWindowToTop(owner);
    EXPECT_EQ(GetTopWindow(nullptr), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
}

TEST_F(Geometry, CoordinatesMapThroughTheTree) {
    // A is a popup at (100, 50) with a 1-pixel WS_BORDER, so its client origin is (101, 51) on
    // screen.
    HWND a = Top("A", {100, 50, 400, 350}, WS_POPUP | WS_BORDER | WS_VISIBLE);
    HWND b = Child("B", a, {10, 20, 110, 120});
    POINT p{0, 0};
    // B's client origin maps to 101 + 10 = 111 and 51 + 20 = 71.
    ClientToScreen(b, &p);
    EXPECT_EQ(p.x, 111);  // 100 + border 1 + 10
    EXPECT_EQ(p.y, 71);
    ScreenToClient(a, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    POINT pts[2] = {{0, 0}, {5, 5}};
    // The return value packs the offset from b to a: dx = 10 in the low word and dy = 20 in the
    // high word, each read as a signed short. The point (5, 5) therefore maps to (15, 25).
    const int packed = MapWindowPoints(b, a, pts, 2);
    EXPECT_EQ(pts[1].x, 15);
    EXPECT_EQ(pts[1].y, 25);
    EXPECT_EQ(SHORT(LOWORD(DWORD(packed))), 10);
    EXPECT_EQ(SHORT(HIWORD(DWORD(packed))), 20);
    RECT r{};
    // The window is 300 by 300, and a 1-pixel border on each side leaves a client area of 298 by
    // 298.
    GetClientRect(a, &r);
    EXPECT_EQ(r.right, 298);
    EXPECT_EQ(r.bottom, 298);
}

// Each case holds one style combination and the frame thickness in pixels that it must give on
// each side of the client area.
struct FrameCase {
    DWORD style;
    DWORD ex;
    int left, top, right, bottom;  // expected non-client thickness
};

TEST_F(Geometry, NonClientAreaAgreesWithAdjustWindowRectEx) {
    // Each top thickness includes the caption bar. For example, WS_CAPTION's 21 is its 3-pixel
    // frame plus 18, and WS_OVERLAPPEDWINDOW's 22 is 4 plus 18.
    const FrameCase cases[] = {
        {WS_POPUP, 0, 0, 0, 0, 0},
        {WS_POPUP | WS_BORDER, 0, 1, 1, 1, 1},
        {WS_POPUP | WS_DLGFRAME, 0, 3, 3, 3, 3},
        {WS_POPUP | WS_CAPTION, 0, 3, 21, 3, 3},
        {WS_OVERLAPPEDWINDOW, 0, 4, 22, 4, 4},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 3, 18, 3, 3},
        {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, 3, 3, 3, 3},
        {WS_POPUP, WS_EX_STATICEDGE, 1, 1, 1, 1},
        {WS_POPUP, WS_EX_DLGMODALFRAME, 3, 3, 3, 3},
    };
    for (const FrameCase& c : cases) {
        HWND w = Top("A", {0, 0, 200, 150}, c.style, nullptr, c.ex);
        RECT window{}, client{};
        GetWindowRect(w, &window);
        GetClientRect(w, &client);
        // A RECT is laid out as two POINTs, so one call maps both client corners to screen
        // coordinates, the same space GetWindowRect uses.
        MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_EQ(client.left - window.left, c.left) << std::hex << c.style << " " << c.ex;
        EXPECT_EQ(client.top - window.top, c.top) << std::hex << c.style << " " << c.ex;
        EXPECT_EQ(window.right - client.right, c.right) << std::hex << c.style << " " << c.ex;
        EXPECT_EQ(window.bottom - client.bottom, c.bottom) << std::hex << c.style << " " << c.ex;
        RECT adjusted{0, 0, 100, 100};
        // AdjustWindowRectEx grows a rectangle that starts at the origin outward. Its negated left
        // and top therefore equal the left and top thickness, and only those two sides are
        // compared.
        AdjustWindowRectEx(&adjusted, GetWindowLongA(w, GWL_STYLE), FALSE, GetWindowLongA(w, GWL_EXSTYLE));
        EXPECT_EQ(-adjusted.left, c.left);
        EXPECT_EQ(-adjusted.top, c.top);
        // Each case destroys its window, so the next "A" window is created fresh with the next
        // style.
        DestroyWindow(w);
    }
}

// The window spans 100–400 by 100–300 with Top's default frame. The button points assume a 4-pixel
// frame, a 2-pixel gap and 16-pixel buttons, and each aims at a button's centre: 386 for close,
// 368 for maximize and 352 for minimize.
TEST_F(Geometry, HitTestingOfTheClassicFrame) {
    HWND a = Top("A", {100, 100, 400, 300});
    auto hit = [&](int x, int y) { return SendMessageA(a, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
    EXPECT_EQ(hit(200, 200), HTCLIENT);
    EXPECT_EQ(hit(200, 110), HTCAPTION);
    // x = 101 lies inside the 4-pixel left frame and away from the corners, so the result is
    // HTLEFT. The point (101, 101) is in the corner and gives HTTOPLEFT.
    EXPECT_EQ(hit(101, 200), HTLEFT);
    EXPECT_EQ(hit(101, 101), HTTOPLEFT);
    EXPECT_EQ(hit(398, 298), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(200, 299), HTBOTTOM);
    EXPECT_EQ(hit(400 - 4 - 2 - 8, 110), HTCLOSE);
    EXPECT_EQ(hit(400 - 4 - 2 - 16 - 2 - 8, 110), HTMAXBUTTON);
    EXPECT_EQ(hit(400 - 4 - 2 - 16 - 2 - 16 - 8, 110), HTMINBUTTON);
    // (500, 500) lies outside the window rectangle, so default processing answers HTNOWHERE.
    EXPECT_EQ(hit(500, 500), HTNOWHERE);
}

TEST_F(Geometry, MinimizeMaximizeRestoreAndPlacement) {
    HWND a = Top("A", {100, 100, 400, 300});
    Rec().Watch({WM_SIZE});
    std::vector<WPARAM> kinds;
    Rec().On("A", WM_SIZE, [&](HWND, WPARAM w, LPARAM) { kinds.push_back(w); return LRESULT(0); });
    ShowWindow(a, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(a));
    RECT r{};
    GetWindowRect(a, &r);
    // The maximized window overhangs a 1280-pixel-wide screen by its 4-pixel frame on each side,
    // giving −4 and 1284.
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.right, 1284);
    ShowWindow(a, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(a));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(a, &wp));
    EXPECT_EQ(wp.showCmd, UINT(SW_SHOWMINIMIZED));
    // The window was maximized when it was minimized, so the placement remembers to restore to
    // maximized. rcNormalPosition still holds the original 100–400.
    EXPECT_EQ(wp.flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    EXPECT_EQ(wp.rcNormalPosition.right, 400);
    ShowWindow(a, SW_RESTORE);  // back to maximized, as it was before minimizing
    EXPECT_TRUE(IsZoomed(a));
    // The second restore leaves the maximized state and returns to the normal rectangle.
    ShowWindow(a, SW_RESTORE);
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 300);
    // Each WM_SIZE wParam names the kind of change: maximize, minimize, restore to maximized, then
    // restore.
    EXPECT_EQ(kinds, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED}));
    wp.showCmd = SW_SHOWNORMAL;
    wp.flags = 0;
    wp.rcNormalPosition = RECT{10, 20, 210, 220};
    // With SW_SHOWNORMAL, the new normal rectangle is applied at once as the window's position.
    ASSERT_TRUE(SetWindowPlacement(a, &wp));
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 220);
}

TEST_F(Geometry, EnumerationFindingAndAncestors) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
    HWND b = Child("B", a, {0, 0, 10, 10});
    HWND c = Child("C", b, {0, 0, 10, 10});
    HWND d = Child("D", a, {0, 0, 10, 10});
    std::vector<HWND> seen;
    // The lambda captures nothing, so it converts to the callback pointer. The vector travels
    // through the LPARAM. The visit is depth-first: B, then B's child C, then D.
    EnumChildWindows(a, [](HWND h, LPARAM l) { reinterpret_cast<std::vector<HWND>*>(l)->push_back(h); return TRUE; },
                     reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{b, c, d}));
    EXPECT_EQ(FindWindowA("a", nullptr), a);  // class names ignore case
    EXPECT_EQ(FindWindowExA(a, nullptr, "D", nullptr), d);
    // Searching after b covers only a's direct children that follow B. C is B's child, not a's, so
    // the search finds D.
    EXPECT_EQ(FindWindowExA(a, b, nullptr, nullptr), d);
    EXPECT_TRUE(IsChild(a, c));
    EXPECT_FALSE(IsChild(c, a));
    EXPECT_EQ(GetAncestor(c, GA_ROOT), a);
    // SetParent returns the old parent, B.
    EXPECT_EQ(SetParent(c, d), b);
    EXPECT_EQ(GetParent(c), d);
}

TEST_F(Geometry, FocusMessagesNameTheOtherWindow) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND b = Child("B", a, {0, 0, 10, 10});
    HWND c = Child("C", a, {0, 0, 10, 10});
    SetFocus(b);
    WPARAM killParam = 0, setParam = 0;
    // The handlers record the wParam, which names the other window taking part in the focus
    // change.
    Rec().On("B", WM_KILLFOCUS, [&](HWND, WPARAM w, LPARAM) { killParam = w; return LRESULT(0); });
    Rec().On("C", WM_SETFOCUS, [&](HWND, WPARAM w, LPARAM) { setParam = w; return LRESULT(0); });
    Rec().Watch({WM_KILLFOCUS, WM_SETFOCUS});
    // SetFocus returns the window that held the focus before the call.
    EXPECT_EQ(SetFocus(c), b);
    EXPECT_EQ(Rec().Take(), "B:WM_KILLFOCUS C:WM_SETFOCUS");
    EXPECT_EQ(killParam, WPARAM(c));
    EXPECT_EQ(setParam, WPARAM(b));
    EnableWindow(a, FALSE);  // disabling the parent leaves its child the focus, as on Windows
    EXPECT_EQ(GetFocus(), c);
    EnableWindow(c, FALSE);  // a disabled window loses the focus
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Geometry, ActivationOrderBetweenWindowsAndApplications) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND b = Top("B", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Rec().Watch({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_KILLFOCUS});
    // B was created last and is the active window, so SetActiveWindow returns it. The trace shows
    // the old window deactivated before the new one is activated, and the focus moves only after
    // that.
    EXPECT_EQ(SetActiveWindow(a), b);
    EXPECT_EQ(Rec().Take(), "B:WM_NCACTIVATE B:WM_ACTIVATE A:WM_NCACTIVATE A:WM_ACTIVATE B:WM_KILLFOCUS A:WM_SETFOCUS");
    // The expected trace has A deactivated and both windows told by WM_ACTIVATEAPP that the
    // application lost activation. After that, neither a foreground window nor a focus remains.
    kxp::ActivateOtherApplication();
    EXPECT_EQ(Rec().Take(), "A:WM_NCACTIVATE A:WM_ACTIVATE A:WM_ACTIVATEAPP B:WM_ACTIVATEAPP A:WM_KILLFOCUS");
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    SetForegroundWindow(b);
    // WM_ACTIVATEAPP reaches both windows before B is activated. A was already inactive, so it
    // gets no WM_NCACTIVATE.
    EXPECT_EQ(Rec().Take(), "B:WM_ACTIVATEAPP A:WM_ACTIVATEAPP B:WM_NCACTIVATE B:WM_ACTIVATE B:WM_SETFOCUS");
    EnableWindow(a, FALSE);
    EXPECT_EQ(SetActiveWindow(a), nullptr);  // disabled windows cannot be activated
    EXPECT_EQ(GetActiveWindow(), b);
}

TEST_F(Geometry, StylesTextPropertiesAndExtraBytes) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
    Rec().Watch({WM_STYLECHANGING, WM_STYLECHANGED, WM_SETTEXT});
    SetWindowLongA(a, GWL_STYLE, LONG(WS_POPUP | WS_BORDER));
    EXPECT_EQ(Rec().Take(), "A:WM_STYLECHANGING A:WM_STYLECHANGED");
    EXPECT_EQ(DWORD(GetWindowLongA(a, GWL_STYLE)), WS_POPUP | WS_BORDER);
    SetWindowTextA(a, "Hello");
    char buffer[4];
    // The 4-byte buffer holds 3 characters plus the terminator, so "Hello" is cut to "Hel" and the
    // call returns 3. The length query still reports all 5 characters.
    EXPECT_EQ(GetWindowTextA(a, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "Hel");
    EXPECT_EQ(GetWindowTextLengthA(a), 5);
    EXPECT_TRUE(SetPropA(a, "Key", reinterpret_cast<HANDLE>(7)));
    // Property names match regardless of case: the property is set as "Key", read as "KEY" and
    // removed as "key".
    EXPECT_EQ(GetPropA(a, "KEY"), reinterpret_cast<HANDLE>(7));
    EXPECT_EQ(RemovePropA(a, "key"), reinterpret_cast<HANDLE>(7));
    EXPECT_EQ(GetPropA(a, "Key"), nullptr);
    // SetWindowLongPtrA returns the previous value at offset 8, which the test expects to be zero
    // on a new window.
    EXPECT_EQ(SetWindowLongPtrA(a, 8, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(a, 8), 1234);
    // The last error is cleared first, so a nonzero value afterwards can only come from the
    // failing read at offset 12.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrA(a, 12), 0);  // past the 16 extra bytes
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(SetWindowLongPtrA(a, GWLP_USERDATA, 99), 0);
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_USERDATA), 99);
    // The test expects the font handle given with WM_SETFONT to come back unchanged from
    // WM_GETFONT.
    SendMessageA(a, WM_SETFONT, WPARAM(0x1234), 0);
    EXPECT_EQ(SendMessageA(a, WM_GETFONT, 0, 0), 0x1234);
}

TEST_F(Geometry, ClassesRegisterOnceAndReportTheirData) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "MyClass";
    wc.style = CS_DBLCLKS;
    // A brush value of a system colour index plus one is the documented way to name a system
    // colour brush in a class.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    const ATOM atom = RegisterClassExA(&wc);
    ASSERT_NE(atom, 0);
    // Registering the same name a second time fails and returns 0, with ERROR_CLASS_ALREADY_EXISTS
    // set.
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    WNDCLASSEXA out{};
    out.cbSize = sizeof out;
    // The class is looked up as "MYCLASS", so lookup ignores case.
    EXPECT_TRUE(GetClassInfoExA(nullptr, "MYCLASS", &out));
    EXPECT_EQ(out.style, UINT(CS_DBLCLKS));
    HWND w = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    // The window was created from the atom, yet ClassOf gives the spelling the class was
    // registered with.
    EXPECT_EQ(ClassOf(w), "MyClass");
    EXPECT_FALSE(UnregisterClassA("MyClass", nullptr));  // in use
    DestroyWindow(w);
    // Once its last window is destroyed, the class can be unregistered.
    EXPECT_TRUE(UnregisterClassA("MyClass", nullptr));
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST_F(Geometry, DeferredPositionsAndOwnedPopups) {
    HWND owner = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND b = Top("B", {0, 0, 10, 10}, WS_POPUP | WS_VISIBLE, owner);
    HWND c = Top("C", {0, 0, 10, 10}, WS_POPUP, owner);
    // The handle is sized for two windows. DeferWindowPos may return a different handle, so d is
    // reassigned after each call.
    HDWP d = BeginDeferWindowPos(2);
    d = DeferWindowPos(d, b, nullptr, 50, 60, 20, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    d = DeferWindowPos(d, c, nullptr, 70, 80, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(d);
    RECT r{};
    GetWindowRect(b, &r);
    EXPECT_EQ(r.left, 0);  // nothing moves before EndDeferWindowPos
    EXPECT_TRUE(EndDeferWindowPos(d));
    GetWindowRect(b, &r);
    EXPECT_EQ(r.left, 50);
    GetWindowRect(c, &r);
    // C is placed at a top of 80 with a height of 30, so its bottom is 110.
    EXPECT_EQ(r.bottom, 110);
    EXPECT_FALSE(EndDeferWindowPos(d));  // used up
    // Hiding the owned popups hides B, which was visible.
    ShowOwnedPopups(owner, FALSE);
    EXPECT_FALSE(IsWindowVisible(b));
    ShowOwnedPopups(owner, TRUE);
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_TRUE(IsWindowVisible(c));  // ShowOwnedPopups shows every owned popup
}

// Two deferred requests for one window merge into one: the first changes only the position and the
// second only the size.
TEST_F(Geometry, DeferredRequestsForOneWindowMerge) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HDWP d = BeginDeferWindowPos(1);
    d = DeferWindowPos(d, a, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    d = DeferWindowPos(d, a, nullptr, 0, 0, 70, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(EndDeferWindowPos(d));
    RECT r{};
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 30);  // the move and the size both apply
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 70);
    EXPECT_EQ(r.bottom - r.top, 80);
    // A failing call frees its record.
    d = BeginDeferWindowPos(1);
    // The handle names no window, so DeferWindowPos fails and returns null. The test expects the
    // record behind d to be freed as well, so d can no longer be ended.
    EXPECT_EQ(DeferWindowPos(d, reinterpret_cast<HWND>(0x4321), nullptr, 0, 0, 1, 1, SWP_NOZORDER), nullptr);
    EXPECT_FALSE(EndDeferWindowPos(d));
    // The test expects ERROR_INVALID_HANDLE set for the handle that was already freed.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(Geometry, OwnedWindowsHideWhileTheirOwnerIsMinimized) {
    HWND owner = Top("A", {0, 0, 300, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND shown = Top("B", {10, 10, 50, 50}, WS_POPUP | WS_VISIBLE, owner);
    HWND hidden = Top("C", {10, 10, 50, 50}, WS_POPUP, owner);
    Rec().Watch({WM_SHOWWINDOW});
    // Minimizing the owner hides B, which was visible. C was already hidden, so only B gets
    // WM_SHOWWINDOW.
    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(shown));
    EXPECT_EQ(Rec().Take(), "B:WM_SHOWWINDOW");
    ShowWindow(owner, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_FALSE(IsWindowVisible(hidden));  // only what the minimizing hid comes back
    // On restore, B alone is shown again and is the only window told so.
    EXPECT_EQ(Rec().Take(), "B:WM_SHOWWINDOW");
}

TEST_F(Geometry, WindowRegionShapesHitTestingAndDrawing) {
    HWND under = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND shaped = Top("B", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    // Both windows cover the same area, and B, created last, is on top, so before the region is
    // set B owns the point.
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), shaped);
    // The region is in window coordinates and covers only the top-left 100 by 100. Points outside
    // it fall through to A below.
    SetWindowRgn(shaped, CreateRectRgn(0, 0, 100, 100), TRUE);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), shaped);
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), under);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the window's region into the caller's existing region. A single
    // rectangle reports as SIMPLEREGION.
    EXPECT_EQ(GetWindowRgn(shaped, copy), SIMPLEREGION);
    RECT box{};
    GetRgnBox(copy, &box);
    EXPECT_EQ(box.right, 100);
    DeleteObject(copy);
}

TEST_F(Geometry, GetDcExHonoursItsRegions) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    HRGN keep = CreateRectRgn(0, 0, 10, 10);
    // DCX_INTERSECTRGN limits drawing to the 10 by 10 region, so the clip box ends at 10.
    HDC dc = GetDCEx(a, keep, DCX_INTERSECTRGN);
    RECT clip{};
    GetClipBox(dc, &clip);
    EXPECT_EQ(clip.right, 10);
    ReleaseDC(a, dc);
    // DCX_EXCLUDERGN cuts that square out instead, so (5, 5) is hidden while (50, 50) stays
    // visible.
    dc = GetDCEx(a, keep, DCX_EXCLUDERGN);
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    EXPECT_TRUE(PtVisible(dc, 50, 50));
    ReleaseDC(a, dc);
    DeleteObject(keep);
    // After ReleaseDC the handle maps to no window.
    EXPECT_EQ(WindowFromDC(dc), nullptr);  // released
}

}  // namespace
}  // namespace kxtest
