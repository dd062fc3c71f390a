// Creation and destruction: the message orders, the first message going to the class procedure,
// re-entrant creation and destruction, failures, and stale handles.

#include "tests/platform/wm_fixture.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace kxtest {
namespace {

// The messages the Creation tests record unless a test calls Watch with its own set; WM_PAINT,
// WM_NCPAINT and WM_ERASEBKGND are not among them, so the expected transcripts list no painting.
const std::set<UINT> NoPainting{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP,
                                WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_PARENTNOTIFY,
                                WM_DESTROY, WM_NCDESTROY, WM_CLOSE};

class Creation : public WmTest {
protected:
    // The base setup runs first and this watch set is applied after it; a test's own Watch call
    // later replaces it, as several below do.
    void SetUp() override {
        WmTest::SetUp();
        Rec().Watch(NoPainting);
    }
};

TEST_F(Creation, VisibleOverlappedWindowGetsWindowsOrder) {
    HWND a = Top("A", {100, 100, 500, 400});
    ASSERT_TRUE(a);
    // A visible overlapped window is sized and moved before it is shown, then activated with
    // WM_ACTIVATEAPP ahead of WM_NCACTIVATE and WM_ACTIVATE, and focused before
    // WM_WINDOWPOSCHANGED ends the showing.
    EXPECT_EQ(Rec().Take(),
              "A:WM_GETMINMAXINFO A:WM_NCCREATE A:WM_NCCALCSIZE A:WM_CREATE A:WM_SIZE A:WM_MOVE A:WM_SHOWWINDOW "
              "A:WM_WINDOWPOSCHANGING A:WM_ACTIVATEAPP A:WM_NCACTIVATE A:WM_ACTIVATE A:WM_SETFOCUS "
              "A:WM_WINDOWPOSCHANGED");
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetForegroundWindow(), a);
}

TEST_F(Creation, ChildNotifiesParentsBeforeShowing) {
    HWND a = Top("A", {0, 0, 400, 300});
    HWND b = Child("B", a, {0, 0, 200, 200});
    Rec().Clear();
    // The trailing 7 becomes the child's control ID, which GetDlgCtrlID and GetDlgItem check
    // below.
    HWND c = Child("C", b, {10, 10, 50, 50}, 7);
    ASSERT_TRUE(c);
    // WM_PARENTNOTIFY climbs from C's parent B to A after C's WM_MOVE and before C is shown.
    EXPECT_EQ(Rec().Take(),
              "C:WM_NCCREATE C:WM_NCCALCSIZE C:WM_CREATE C:WM_SIZE C:WM_MOVE B:WM_PARENTNOTIFY A:WM_PARENTNOTIFY "
              "C:WM_SHOWWINDOW C:WM_WINDOWPOSCHANGING C:WM_WINDOWPOSCHANGED");
    EXPECT_EQ(GetDlgCtrlID(c), 7);
    EXPECT_EQ(GetDlgItem(b, 7), c);
    EXPECT_EQ(GetParent(c), b);
}

TEST_F(Creation, NoParentNotifyStopsTheChain) {
    HWND a = Top("A", {0, 0, 400, 300});
    // B carries WS_EX_NOPARENTNOTIFY, so the notice of C's creation must not get past it to A.
    HWND b = Child("B", a, {0, 0, 200, 200}, 1, WS_CHILD | WS_VISIBLE, WS_EX_NOPARENTNOTIFY);
    Rec().Clear();
    Child("C", b, {10, 10, 50, 50});
    EXPECT_EQ(Rec().Take().find("A:WM_PARENTNOTIFY"), std::string::npos);
}

TEST_F(Creation, CreateReturningMinusOneDestroysTheWindow) {
    // Answering -1 from WM_CREATE makes creation fail: the window still gets WM_DESTROY and
    // WM_NCDESTROY, and no window of class A is left behind.
    Rec().On("A", WM_CREATE, [](HWND, WPARAM, LPARAM) { return LRESULT(-1); });
    EXPECT_EQ(Top("A", {0, 0, 200, 100}, WS_POPUP), nullptr);
    EXPECT_EQ(Rec().Take(), "A:WM_NCCREATE A:WM_NCCALCSIZE A:WM_CREATE A:WM_DESTROY A:WM_NCDESTROY");
    EXPECT_EQ(FindWindowA("A", nullptr), nullptr);
}

TEST_F(Creation, RefusedNcCreateEndsWithNcDestroyOnly) {
    // Refused one step earlier, creation skips WM_NCCALCSIZE, WM_CREATE and WM_DESTROY; only
    // WM_NCDESTROY follows.
    Rec().On("A", WM_NCCREATE, [](HWND, WPARAM, LPARAM) { return LRESULT(FALSE); });
    EXPECT_EQ(Top("A", {0, 0, 200, 100}, WS_POPUP), nullptr);
    EXPECT_EQ(Rec().Take(), "A:WM_NCCREATE A:WM_NCDESTROY");
}

// The framework binds its objects by replacing the procedure during the first message.
std::vector<std::string> g_seen;
// The procedure Bound forwards to; it stays null until the first message replaces the procedure,
// and the hook tests it so later WM_GETMINMAXINFO messages do not replace it again.
WNDPROC g_previous = nullptr;

// Logs every message it receives, then passes it on to the saved procedure, so the recorder still
// sees each one after Bound has.
LRESULT Bound(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back("bound:" + MessageName(msg));
    return CallWindowProcA(g_previous, hwnd, msg, wParam, lParam);
}

TEST_F(Creation, ProcedureReplacedDuringFirstMessageTakesTheNext) {
    g_seen.clear();
    Rec().Watch({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE});
    Rec().On("A", WM_GETMINMAXINFO, [](HWND hwnd, WPARAM w, LPARAM l) {
        // SetWindowLongPtrA returns the procedure it replaced, which becomes the target Bound
        // forwards to.
        if (!g_previous) g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, LONG_PTR(&Bound)));
        return DefWindowProcA(hwnd, WM_GETMINMAXINFO, w, l);
    });
    // Cleared before creation, since the hook only binds while it is null.
    g_previous = nullptr;
    HWND a = Top("A", {0, 0, 300, 200}, WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(a);
    // The class procedure saw the first message; every later one passed through the bound procedure first.
    EXPECT_EQ(Rec().Take(), "A:WM_GETMINMAXINFO A:WM_NCCREATE A:WM_NCCALCSIZE A:WM_CREATE");
    // Bound also sees messages outside the watched set, so only the first three entries are
    // checked; WM_GETMINMAXINFO is not among them because it arrived before the replacement.
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0], "bound:WM_NCCREATE");
    EXPECT_EQ(g_seen[1], "bound:WM_NCCALCSIZE");
    EXPECT_EQ(g_seen[2], "bound:WM_CREATE");
    // The window's own procedure is now Bound while the class keeps its procedure, so the
    // replacement touched this window only.
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_WNDPROC), LONG_PTR(&Bound));
    EXPECT_EQ(GetClassLongPtrA(a, GCLP_WNDPROC), ULONG_PTR(&CALLBACK_Record));
}

TEST_F(Creation, ChildrenCreatedFromCreateAreComplete) {
    Rec().On("A", WM_CREATE, [](HWND hwnd, WPARAM, LPARAM) {
        HWND b = CreateWindowExA(0, "B", "b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd, reinterpret_cast<HMENU>(5),
                                 nullptr, nullptr);
        // A failed child creation fails the parent too, which ASSERT_TRUE below would catch.
        return b ? LRESULT(0) : LRESULT(-1);
    });
    HWND a = Top("A", {0, 0, 300, 200}, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(a);
    const std::string t = Rec().Take();
    // The child is fully created inside the parent's WM_CREATE, which finishes afterwards.
    EXPECT_NE(t.find("A:WM_CREATE B:WM_NCCREATE B:WM_NCCALCSIZE B:WM_CREATE B:WM_SIZE B:WM_MOVE A:WM_PARENTNOTIFY"),
              std::string::npos)
        << t;
    EXPECT_TRUE(IsWindow(GetDlgItem(a, 5)));
}

TEST_F(Creation, DestructionOrder) {
    HWND a = Top("A", {0, 0, 400, 300});
    HWND b = Child("B", a, {0, 0, 100, 100});
    Child("D", b, {0, 0, 10, 10});
    HWND c = Top("C", {50, 50, 100, 100}, WS_POPUP, a);
    ASSERT_TRUE(c);
    Rec().Clear();
    EXPECT_TRUE(DestroyWindow(a));
    // C, a popup owned by A rather than its child, goes first; A is then hidden, deactivated and
    // loses focus, gets WM_DESTROY top-down through A, B and D, and WM_NCDESTROY bottom-up through
    // D, B and A.
    EXPECT_EQ(Rec().Take(),
              "C:WM_DESTROY C:WM_NCDESTROY A:WM_WINDOWPOSCHANGING A:WM_WINDOWPOSCHANGED A:WM_NCACTIVATE "
              "A:WM_ACTIVATE A:WM_ACTIVATEAPP A:WM_KILLFOCUS A:WM_DESTROY B:WM_DESTROY D:WM_DESTROY D:WM_NCDESTROY "
              "B:WM_NCDESTROY A:WM_NCDESTROY");
    for (HWND h : {a, b, c}) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Creation, DestroyingAChildNotifiesAndMovesTheFocus) {
    HWND a = Top("A", {0, 0, 400, 300});
    HWND b = Child("B", a, {0, 0, 100, 100});
    SetFocus(b);
    Rec().Watch({WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY, WM_KILLFOCUS, WM_SETFOCUS});
    Rec().Clear();
    DestroyWindow(b);
    // The parent hears of the child's end first; focus then moves from B to A before B gets
    // WM_DESTROY.
    EXPECT_EQ(Rec().Take(), "A:WM_PARENTNOTIFY B:WM_KILLFOCUS A:WM_SETFOCUS B:WM_DESTROY B:WM_NCDESTROY");
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(Creation, ReentrantDestroyFromDestroyIsHarmless) {
    HWND a = Top("A", {0, 0, 400, 300}, WS_POPUP);
    Child("B", a, {0, 0, 100, 100});
    Rec().Watch({WM_DESTROY, WM_NCDESTROY});
    // B destroys its parent again, and A destroys its child explicitly, while both are going.
    Rec().On("B", WM_DESTROY, [a](HWND, WPARAM, LPARAM) {
        // Destroying A again while it is already being destroyed still reports success.
        EXPECT_TRUE(DestroyWindow(a));
        return LRESULT(0);
    });
    Rec().On("A", WM_DESTROY, [](HWND hwnd, WPARAM, LPARAM) {
        DestroyWindow(GetWindow(hwnd, GW_CHILD));
        return LRESULT(0);
    });
    EXPECT_TRUE(DestroyWindow(a));
    // Each window gets WM_DESTROY and WM_NCDESTROY exactly once, however many of the nested calls
    // reach it.
    EXPECT_EQ(Rec().Take(), "A:WM_DESTROY B:WM_DESTROY B:WM_NCDESTROY A:WM_NCDESTROY");
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(Creation, CloseDestroysByDefault) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
    SendMessageA(a, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(Creation, StaleHandlesFailCleanly) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
    DestroyWindow(a);
    // A new window may reuse the slot; the old handle stays dead.
    HWND b = Top("B", {0, 0, 100, 100}, WS_POPUP);
    // The new window must get a handle different from the destroyed one even if it takes the same
    // slot.
    EXPECT_NE(a, b);
    // Cleared so the error code checked after SendMessageA can only come from that call.
    SetLastError(0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(SendMessageA(a, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(PostMessageA(a, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(a));
    EXPECT_FALSE(SetWindowPos(a, nullptr, 0, 0, 1, 1, 0));
    EXPECT_EQ(GetWindowLongPtrA(a, GWL_STYLE), 0);
    RECT r{};
    EXPECT_FALSE(GetWindowRect(a, &r));
    // Values never handed out are rejected just like stale ones.
    for (std::uintptr_t forged : {std::uintptr_t(0x12345), std::uintptr_t(0xFFFF0001), std::uintptr_t(1) << 40})
        EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(forged)));
}

TEST_F(Creation, DestroyFromAnotherThreadFails) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
    BOOL result = TRUE;
    DWORD error = 0;
    std::thread([&] {
        result = DestroyWindow(a);
        error = GetLastError();
    }).join();
    EXPECT_FALSE(result);
    // A call from a thread other than the creator fails with ERROR_ACCESS_DENIED, and A survives.
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_TRUE(IsWindow(a));
}

TEST_F(Creation, DefaultPositionsAndOwnedPopups) {
    // CW_USEDEFAULT in all four places still yields a rectangle of positive width and height.
    HWND a = CreateWindowExA(0, "A", "a", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    RECT r{};
    GetWindowRect(a, &r);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GT(r.bottom - r.top, 0);
    HWND p = Top("B", {10, 10, 60, 60}, WS_POPUP, a);
    HWND o = Top("C", {10, 10, 60, 60}, WS_OVERLAPPED, a);
    EXPECT_EQ(GetParent(p), a);        // a popup's parent is its owner
    EXPECT_EQ(GetParent(o), nullptr);  // an overlapped owned window reports none
    EXPECT_EQ(GetWindow(o, GW_OWNER), a);
    // GA_PARENT reports the desktop for the popup even though GetParent returned its owner;
    // GA_ROOTOWNER follows the owner to A.
    EXPECT_EQ(GetAncestor(p, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetAncestor(p, GA_ROOTOWNER), a);
    // An overlapped window always has a caption.
    EXPECT_EQ(GetWindowLongA(o, GWL_STYLE) & WS_CAPTION, LONG(WS_CAPTION));
}

TEST_F(Creation, ChildWithoutParentFails) {
    SetLastError(0);
    // A WS_CHILD window needs a parent; the unknown class below fails with its own error code,
    // which replaces the first.
    EXPECT_EQ(CreateWindowExA(0, "A", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(Creation, IntegerAtomsAndPredefinedClassAtoms) {
    // "#nnnnn" is the number itself, in both directions.
    EXPECT_EQ(GlobalAddAtomA("#1234"), 1234);
    // "#32770" is held as atom 0x8002, the same atom GetClassInfoA takes for the dialog class
    // below.
    EXPECT_EQ(GlobalFindAtomA("#32770"), 0x8002);
    char name[16] = {};
    // The name comes back as '#' and the number; the result 5 is its length without the
    // terminating zero.
    EXPECT_EQ(GlobalGetAtomNameA(1234, name, sizeof name), 5u);
    EXPECT_STREQ(name, "#1234");
    EXPECT_EQ(GlobalAddAtomA("#49152"), 0);  // beyond the integer atoms
    // The dialog class by its atom, and the classes dialog templates name by number.
    WNDCLASSA wc{};
    EXPECT_TRUE(GetClassInfoA(nullptr, MAKEINTATOM(0x8002), &wc));
    EXPECT_STREQ(wc.lpszClassName, "#32770");
    const struct {
        ATOM atom;
        const char* name;
    } predefined[] = {{0x80, "Button"}, {0x82, "Static"}};
    for (const auto& p : predefined) {
        SCOPED_TRACE(p.name);
        WNDCLASSEXA ex{};
        ex.cbSize = sizeof ex;
        // GetClassInfoExA returns the class atom as its result, so the expected BOOL is the atom
        // itself.
        EXPECT_EQ(GetClassInfoExA(nullptr, MAKEINTATOM(p.atom), &ex), BOOL(p.atom));
        EXPECT_STREQ(ex.lpszClassName, p.name);
        HWND h = CreateWindowExA(0, MAKEINTATOM(p.atom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        char cls[16] = {};
        GetClassNameA(h, cls, sizeof cls);
        EXPECT_STREQ(cls, p.name);
        DestroyWindow(h);
    }
}

// Answers WM_USER with 77, so a window of the application's class can be told apart from a system
// button, which answers 0.
LRESULT OwnButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) return 77;
    return DefWindowProcA(h, m, w, l);
}

TEST_F(Creation, ApplicationClassesShadowSystemClassNames) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &OwnButtonProc;
    wc.lpszClassName = "BUTTON";
    const ATOM own = RegisterClassExA(&wc);
    ASSERT_NE(own, 0);
    // The application's class gets its own atom, not the system Button atom 0x80.
    EXPECT_NE(own, 0x80);
    // Class names match without case, and by name the application's "BUTTON" is found ahead of the
    // system class.
    HWND mine = CreateWindowExA(0, "button", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageA(mine, WM_USER, 0, 0), 77);  // the application's class by name
    HWND system = CreateWindowExA(0, MAKEINTATOM(0x80), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageA(system, WM_USER, 0, 0), 0);  // the system's by its atom
    DestroyWindow(mine);
    DestroyWindow(system);
    // Unregistering under a third spelling works, and registering the same class again then
    // succeeds.
    EXPECT_TRUE(UnregisterClassA("Button", nullptr));
    EXPECT_EQ(RegisterClassExA(&wc) != 0, true);  // and again: no clash with the system class
    UnregisterClassA("Button", nullptr);
}

TEST_F(Creation, HiddenMaximizedWindowIsNeitherActivatedNorPainted) {
    HWND other = Top("B", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    SetActiveWindow(other);
    // Pumping before the watch starts keeps B's own messages out of the transcript.
    kxp::input::PumpMessages();
    Rec().Watch({WM_ACTIVATE, WM_SETFOCUS, WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_SHOWWINDOW});
    HWND a = Top("A", {10, 10, 200, 200}, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    kxp::input::PumpMessages();
    // No activation, focus, painting or WM_SHOWWINDOW message reaches any window while A stays
    // hidden.
    EXPECT_EQ(Rec().Take(), "");
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsWindowVisible(a));
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
    RECT r{};
    GetWindowRect(a, &r);
    // The rectangle already holds the maximized size, far larger than the one asked for.
    EXPECT_GT(r.right - r.left, 1000);  // the maximized size, ready for showing
    ShowWindow(a, SW_SHOW);
    kxp::input::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_NE(Rec().Take().find("A:WM_PAINT"), std::string::npos);
    EXPECT_TRUE(IsZoomed(a));
}

// Enumeration callback: lParam carries the vector to fill, and TRUE keeps the enumeration going.
BOOL CollectWindow(HWND h, LPARAM l) {
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    return TRUE;
}

TEST_F(Creation, FindingAndEnumeratingWindows) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    SetWindowTextA(a, "Main Window");
    HWND child = Child("B", a, {0, 0, 5, 5});
    SetWindowTextA(child, "Inner");
    // HWND_MESSAGE as parent makes C message-only, with the same title as A.
    HWND message = CreateWindowExA(0, "C", "Main Window", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(message);
    // Titles compare without case; message-only windows are found only under HWND_MESSAGE.
    EXPECT_EQ(FindWindowA(nullptr, "MAIN window"), a);
    // Class names compare without case, so "c" would match C; the null result shows a plain
    // FindWindowA leaves message-only windows out.
    EXPECT_EQ(FindWindowA("c", nullptr), nullptr);
    EXPECT_EQ(FindWindowExA(HWND_MESSAGE, nullptr, "C", "main window"), message);
    EXPECT_EQ(FindWindowExA(a, nullptr, nullptr, "INNER"), child);
    // EnumChildWindows without a parent lists the top-level windows only, and no message-only window.
    std::vector<HWND> found;
    EnumChildWindows(nullptr, &CollectWindow, reinterpret_cast<LPARAM>(&found));
    EXPECT_NE(std::find(found.begin(), found.end(), a), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), child), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), message), found.end());
    found.clear();
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(std::find(found.begin(), found.end(), message), found.end());
    // Broadcasts pass over the message-only window; a message sent to it directly arrives.
    Rec().Watch({WM_USER});
    SendMessageA(HWND_BROADCAST, WM_USER, 0, 0);
    // Only A answers: B is a child and C is message-only.
    EXPECT_EQ(Rec().Take(), "A:WM_USER");
    SendMessageA(message, WM_USER, 0, 0);
    EXPECT_EQ(Rec().Take(), "C:WM_USER");
}

}  // namespace
}  // namespace kxtest
