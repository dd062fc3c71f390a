// The X11 presenter on an Xvfb server of the test's own: input injected with XTest reaches windows as
// messages, the window shows the framebuffer's pixels, the clipboard crosses to another X client and back,
// and the X window's size is the virtual monitor's. A second connection (the "peer") plays the user and
// the other applications.

#include "xvfb_server.h"

#include "platform/presenters/x11/x11_presenter.h"
#include "platform/win32.h"
#include "platform/windows/window_manager.h"

// Before the X headers, whose macros (None, Bool) clash with the test framework's names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace kxtest {
namespace {

std::string g_log;
std::function<void()> g_onPopup;  // the user's next move once a menu opened (the menu loop runs meanwhile)

LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITMENUPOPUP:
        g_log += "POPUP ";
        if (g_onPopup) g_onPopup();
        break;
    case WM_EXITMENULOOP: g_log += "EXITMENU "; break;
    case WM_KEYDOWN: g_log += "KEYDOWN(" + std::to_string(wParam) + ") "; break;
    case WM_CHAR: g_log += "CHAR(" + std::string(1, char(wParam)) + ") "; break;
    case WM_LBUTTONDOWN: g_log += "LDOWN(" + std::to_string(LOWORD(lParam)) + "," + std::to_string(HIWORD(lParam)) + ") "; break;
    case WM_MOUSEWHEEL: g_log += "WHEEL(" + std::to_string(SHORT(HIWORD(wParam))) + ") "; break;
    case WM_DISPLAYCHANGE: g_log += "DISPLAY(" + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)) + ") "; break;
    case WM_CLOSE: g_log += "CLOSE "; return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Bands of colour, so that any misplaced or mis-scaled pixel shows.
        const COLORREF colours[] = {RGB(200, 30, 40), RGB(20, 160, 60), RGB(30, 60, 220), RGB(250, 240, 10)};
        RECT client;
        GetClientRect(hwnd, &client);
        for (int i = 0; i < 4; ++i) {
            RECT band{client.left + i * 37, client.top + i * 11, client.right - i * 23, client.bottom - i * 5};
            HBRUSH b = CreateSolidBrush(colours[i]);
            FillRect(dc, &band, b);
            DeleteObject(b);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class X11Presenting : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<XvfbServer>();
        ASSERT_TRUE(server_->Running()) << server_->Error();
        kxp::ResetWindowManager();
        g_log.clear();
        g_onPopup = nullptr;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = LoggingProc;
        wc.lpszClassName = "XLog";
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassExA(&wc);
        peer_ = XOpenDisplay(server_->Display().c_str());
        ASSERT_NE(peer_, nullptr);
    }
    void TearDown() override {
        g_onPopup = nullptr;
        presenter_.reset();
        if (peer_) XCloseDisplay(peer_);
        kxp::ResetWindowManager();
        server_.reset();
    }

    void Open(int scale = 1, bool sharedMemory = true) {
        std::string error;
        kxp::X11Presenter::Options options;
        options.display = server_->Display();
        options.scale = scale;
        options.sharedMemory = sharedMemory;
        presenter_ = kxp::X11Presenter::Open(options, error);
        ASSERT_TRUE(presenter_) << error;
        window_ = Window(presenter_->WindowId());
        ASSERT_TRUE(PumpUntil([&] {
            XWindowAttributes a{};
            return XGetWindowAttributes(peer_, window_, &a) && a.map_state == IsViewable;
        }));
    }

    // Handles messages (and, through the presenter, X events) until the condition holds: false after five
    // seconds. The waits block on the X connection and the queue; nothing sleeps.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            kxp::input::PumpMessages();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > limit) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

    HWND Frame(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        HWND h = CreateWindowExA(0, "XLog", "Presented", style, 20, 30, 400, 300, nullptr, nullptr, nullptr, nullptr);
        UpdateWindow(h);
        return h;
    }

    void Focus() {
        XSetInputFocus(peer_, window_, RevertToParent, CurrentTime);
        XSync(peer_, False);
    }

    std::unique_ptr<XvfbServer> server_;
    Display* peer_ = nullptr;
    std::unique_ptr<kxp::X11Presenter> presenter_;
    Window window_ = None;
};

TEST_F(X11Presenting, ClicksKeysAndTypingReachTheWindows) {
    Open();
    HWND frame = Frame();
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 10, "&New");
    AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
    SetMenu(frame, bar);
    SetFocus(frame);
    Focus();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == frame; }));

    // A click on File opens its menu; Escape, pressed once it is open, closes it and a second one leaves the
    // menu bar (the menu's modal loops read them from the X window).
    RECT item{};
    ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &item));
    g_onPopup = [&] {
        const KeyCode escape = XKeysymToKeycode(peer_, XK_Escape);
        for (int i = 0; i < 2; ++i) {
            XTestFakeKeyEvent(peer_, escape, True, CurrentTime);
            XTestFakeKeyEvent(peer_, escape, False, CurrentTime);
        }
        XSync(peer_, False);
    };
    XTestFakeMotionEvent(peer_, 0, int(item.left + item.right) / 2, int(item.top + item.bottom) / 2, CurrentTime);
    XTestFakeButtonEvent(peer_, 1, True, CurrentTime);
    XTestFakeButtonEvent(peer_, 1, False, CurrentTime);
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([] { return g_log.find("EXITMENU") != std::string::npos; })) << g_log;
    EXPECT_EQ(g_log, "POPUP EXITMENU ");
    g_onPopup = nullptr;
    g_log.clear();

    // A key, then typing with Shift: key-down messages with virtual keys, characters from the X keymap.
    const auto tap = [&](KeySym sym, bool shift) {
        const KeyCode shiftKey = XKeysymToKeycode(peer_, XK_Shift_L);
        if (shift) XTestFakeKeyEvent(peer_, shiftKey, True, CurrentTime);
        XTestFakeKeyEvent(peer_, XKeysymToKeycode(peer_, sym), True, CurrentTime);
        XTestFakeKeyEvent(peer_, XKeysymToKeycode(peer_, sym), False, CurrentTime);
        if (shift) XTestFakeKeyEvent(peer_, shiftKey, False, CurrentTime);
    };
    tap(XK_F5, false);
    tap(XK_h, true);
    tap(XK_i, false);
    tap(XK_1, true);
    tap(XK_KP_Add, false);  // the numeric pad's own key, for accelerators, and its character
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([] { return g_log.find("CHAR(+)") != std::string::npos; })) << g_log;
    EXPECT_EQ(g_log, "KEYDOWN(116) KEYDOWN(16) KEYDOWN(72) CHAR(H) KEYDOWN(73) CHAR(i) KEYDOWN(16) KEYDOWN(49) CHAR(!) "
                     "KEYDOWN(107) CHAR(+) ");
    g_log.clear();

    // The wheel, and a click in the client area at client coordinates.
    RECT client{};
    GetClientRect(frame, &client);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    XTestFakeMotionEvent(peer_, 0, origin.x + 15, origin.y + 25, CurrentTime);
    XTestFakeButtonEvent(peer_, 5, True, CurrentTime);
    XTestFakeButtonEvent(peer_, 5, False, CurrentTime);
    XTestFakeButtonEvent(peer_, 1, True, CurrentTime);
    XTestFakeButtonEvent(peer_, 1, False, CurrentTime);
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([] { return g_log.find("LDOWN") != std::string::npos; })) << g_log;
    EXPECT_EQ(g_log, "WHEEL(-120) LDOWN(15,25) ");
    SetMenu(frame, nullptr);
    DestroyMenu(bar);
}

TEST_F(X11Presenting, AtDoubleScaleThePointerIsScaledBack) {
    Open(2);
    EXPECT_EQ(presenter_->Scale(), 2);
    HWND frame = Frame();
    Focus();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == frame; }));
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    // Display pixel (2x + 1, 2y + 1) is virtual pixel (x, y).
    XTestFakeMotionEvent(peer_, 0, 2 * (origin.x + 40) + 1, 2 * (origin.y + 9) + 1, CurrentTime);
    XTestFakeButtonEvent(peer_, 1, True, CurrentTime);
    XTestFakeButtonEvent(peer_, 1, False, CurrentTime);
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([] { return g_log.find("LDOWN") != std::string::npos; })) << g_log;
    EXPECT_EQ(g_log, "LDOWN(40,9) ");
}

TEST_F(X11Presenting, FocusInAndOutOfTheXWindowActivatesAndDeactivates) {
    Open();
    HWND frame = Frame();
    Focus();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == frame; }));
    XSetInputFocus(peer_, PointerRoot, RevertToParent, CurrentTime);
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == nullptr; }));
    Focus();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == frame; }));
}

TEST_F(X11Presenting, TheXWindowShowsTheFramebuffer) {
    struct Case {
        int scale;
        bool sharedMemory;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.sharedMemory ? " shm" : " plain"));
        Open(c.scale, c.sharedMemory);
        EXPECT_EQ(presenter_->UsesSharedMemory(), c.sharedMemory);
        HWND frame = Frame();
        ASSERT_TRUE(PumpUntil([&] { return GetUpdateRect(frame, nullptr, FALSE) == FALSE; }));
        presenter_->Flush();
        const kxp::Surface& s = kxp::ScreenSurface();
        const int width = s.width * c.scale, height = s.height * c.scale;
        XImage* image = XGetImage(peer_, window_, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        int wrong = 0;
        for (int y = 0; y < height && wrong < 5; ++y)
            for (int x = 0; x < width && wrong < 5; ++x) {
                const unsigned long got = XGetPixel(image, x, y) & 0xFFFFFF;
                const kxp::Pixel want = s.Row(y / c.scale)[x / c.scale] & 0xFFFFFF;
                if (got != want) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " != " << want;
                    ++wrong;
                }
            }
        XDestroyImage(image);
        DestroyWindow(frame);
        presenter_.reset();
    }
}

// The peer's answer to a selection request, with the text as UTF-8.
void AnswerRequest(Display* peer, const XSelectionRequestEvent& request, const std::string& utf8) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    if (request.target == XInternAtom(peer, "UTF8_STRING", False)) {
        XChangeProperty(peer, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
        reply.property = request.property;
    }
    XEvent out{};
    out.xselection = reply;
    XSendEvent(peer, request.requestor, False, NoEventMask, &out);
    XFlush(peer);
}

TEST_F(X11Presenting, ClipboardTextCrossesToOtherClientsAndBack) {
    Open();
    const Atom clipboard = XInternAtom(peer_, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(peer_, "UTF8_STRING", False);
    const Atom property = XInternAtom(peer_, "PEER_PASTE", False);
    const Window other = XCreateSimpleWindow(peer_, DefaultRootWindow(peer_), 0, 0, 10, 10, 0, 0, 0);

    // Copied in the application (code page bytes), pasted by the other client as UTF-8.
    const char copied[] = "Gr\xFC\xDF" "e \x80 5";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof copied);
    std::memcpy(GlobalLock(h), copied, sizeof copied);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(peer_, clipboard) == window_; }));
    XConvertSelection(peer_, clipboard, utf8, property, other, CurrentTime);
    XFlush(peer_);
    XEvent e{};
    ASSERT_TRUE(PumpUntil([&] { return XCheckTypedWindowEvent(peer_, other, SelectionNotify, &e); }));
    ASSERT_EQ(e.xselection.property, property);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(peer_, other, property, 0, 1024, True, AnyPropertyType, &type, &format, &count, &remaining, &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5");
    EXPECT_EQ(type, utf8);
    XFree(data);

    // The other client copies: the application's clipboard gets its text, in the code page ('?' for what
    // the code page lacks).
    XSetSelectionOwner(peer_, clipboard, other, CurrentTime);
    XFlush(peer_);
    const auto pasted = [] {
        std::string text;
        if (OpenClipboard(nullptr)) {
            if (HANDLE t = GetClipboardData(CF_TEXT)) {
                text = static_cast<const char*>(GlobalLock(t));
                GlobalUnlock(t);
            }
            CloseClipboard();
        }
        return text;
    };
    ASSERT_TRUE(PumpUntil([&] {
        while (XCheckTypedWindowEvent(peer_, other, SelectionRequest, &e))
            AnswerRequest(peer_, e.xselectionrequest, "caf\xC3\xA9 \xE2\x88\x9E");
        return pasted() == "caf\xE9 ?";
    })) << pasted();
    // The application's own copy did not take the selection back.
    EXPECT_EQ(XGetSelectionOwner(peer_, clipboard), other);
    XDestroyWindow(peer_, other);
}

TEST_F(X11Presenting, ResizingTheXWindowResizesTheMonitorAndClosingItClosesTheMainWindow) {
    Open();
    HWND frame = Frame();
    ShowWindow(frame, SW_MAXIMIZE);
    g_log.clear();
    XResizeWindow(peer_, window_, 800, 600);
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([] { return g_log.find("DISPLAY") != std::string::npos; })) << g_log;
    EXPECT_EQ(g_log, "DISPLAY(800x600) ");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    RECT r{};
    GetWindowRect(frame, &r);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(r.right - r.left, 800);
    EXPECT_LE(r.right - r.left, 800 + 2 * GetSystemMetrics(SM_CXSIZEFRAME));
    // Far too small a window is clamped to the smallest monitor.
    XResizeWindow(peer_, window_, 20, 20);
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([] { return GetSystemMetrics(SM_CXSCREEN) == 160; }));
    g_log.clear();

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window_;
    close.xclient.message_type = XInternAtom(peer_, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(peer_, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(peer_, window_, False, NoEventMask, &close);
    XSync(peer_, False);
    ASSERT_TRUE(PumpUntil([] { return g_log.find("CLOSE") != std::string::npos; })) << g_log;
}

TEST_F(X11Presenting, TheWindowTitleFollowsTheMainWindow) {
    Open();
    HWND frame = Frame();
    SetWindowTextA(frame, "Caf\xE9 Studio");
    char* name = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        if (name) XFree(name);
        name = nullptr;
        return XFetchName(peer_, window_, &name) && name && std::string(name) == "Caf\xE9 Studio";
    }));
    XFree(name);
}

TEST_F(X11Presenting, ALostConnectionEndsTheMessageLoopCleanly) {
    Open();
    Frame();
    XCloseDisplay(peer_);  // the peer would end the process on the broken connection, as Xlib does by default
    peer_ = nullptr;
    server_->Stop();
    MSG msg{};
    // The loop ends: the presenter notices the broken connection while the loop waits on it.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_TRUE(presenter_->ConnectionLost());
    // Headless again: drawing and waiting go on without the presenter.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
}

}  // namespace
}  // namespace kxtest
