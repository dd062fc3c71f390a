// The window manager's hooks for a presenter: an outside descriptor watched by the message waits, the
// display changing while windows exist, the clipboard listener, cursor changes and typed characters.

#include "platform/windows/message_wait.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_manager.h"
#include "tests/platform/wm_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace kxtest {
namespace {

// WmTest unchanged, grouping the presenter-facing hook tests.
class PresenterHooks : public WmTest {};

// Posted once for each byte read from the pipe, with the byte in wParam.
constexpr UINT FromSource = WM_APP + 1;

// A pipe as the outside source: each byte read from it is posted to the thread as FromSource.
class PipeSource : public kxp::MessageWaitSource {
public:
    // Both ends are nonblocking, so the read loop in Dispatch stops once the pipe is empty instead
    // of blocking.
    PipeSource() {
        EXPECT_EQ(::pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0);
    }
    ~PipeSource() override {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    // One byte makes the read end readable, which wakes any wait on Descriptor.
    void Write(char c) { EXPECT_EQ(::write(fds_[1], &c, 1), 1); }
    int Descriptor() const override { return fds_[0]; }
    // Drains every byte available and posts one FromSource per byte to the calling thread; the
    // BYTE cast keeps bytes above 0x7F from becoming negative wParam values. dispatches counts
    // calls even when nothing was read.
    void Dispatch() override {
        ++dispatches;
        char c = 0;
        while (::read(fds_[0], &c, 1) == 1) PostThreadMessageA(GetCurrentThreadId(), FromSource, WPARAM(BYTE(c)), 0);
    }
    int dispatches = 0;

private:
    int fds_[2] = {-1, -1};
};

// Registers the source for the scope and clears it on destruction, also when an ASSERT ends the
// test early, so no later wait uses a destroyed source.
struct SourceGuard {
    explicit SourceGuard(kxp::MessageWaitSource* s) { kxp::SetMessageWaitSource(s); }
    ~SourceGuard() { kxp::SetMessageWaitSource(nullptr); }
};

TEST_F(PresenterHooks, WaitsHandTheSourceItsTurnAndWakeOnItsDescriptor) {
    PipeSource source;
    SourceGuard guard(&source);
    MSG msg{};
    // Nothing is queued: GetMessage blocks in poll() until the descriptor is readable, then the source turns
    // the byte into a message.
    source.Write('x');
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, FromSource);
    EXPECT_EQ(msg.wParam, WPARAM('x'));
    // PeekMessage gives the source its turn when the queue is empty; WaitMessage and MsgWait do too.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    source.Write('y');
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM('y'));
    source.Write('z');
    // Returns as soon as the source has posted 'z', with no object handles given.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM('z'));
    EXPECT_GT(source.dispatches, 0);
}

TEST_F(PresenterHooks, APostFromAnotherThreadWakesAThreadBlockedOnTheSource) {
    PipeSource source;
    SourceGuard guard(&source);
    const DWORD self = GetCurrentThreadId();
    // No byte is written to the pipe, so only the post from the other thread can end the wait.
    std::thread poster([self] { PostThreadMessageA(self, WM_APP + 2, 7, 0); });
    MSG msg{};
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, UINT(WM_APP + 2));
    poster.join();
}

TEST_F(PresenterHooks, TimersStillFireOnTheVirtualClockWithASource) {
    PipeSource source;
    SourceGuard guard(&source);
    HWND a = Top("A", {0, 0, 100, 100});
    // A 250 ms timer on the virtual clock; messages are dispatched until the WM_TIMER arrives.
    SetTimer(a, 1, 250, nullptr);
    MSG msg{};
    do {
        ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
        DispatchMessageA(&msg);
    } while (msg.message != WM_TIMER);
    // The clock reads exactly the interval when the timer fires, so the wait moves the virtual
    // clock to the timer's due time.
    EXPECT_EQ(GetTickCount(), 250u);
}

TEST_F(PresenterHooks, ASourceMayRemoveItselfWhileDispatching) {
    // Dispatch unregisters its own source and posts a quit; no byte is ever written, so Dispatch
    // runs on the source's turn alone and the wait must cope with the source vanishing during the
    // call.
    struct Leaving : PipeSource {
        void Dispatch() override {
            kxp::SetMessageWaitSource(nullptr);
            PostQuitMessage(4);
        }
    } source;
    kxp::SetMessageWaitSource(&source);
    MSG msg{};
    // WM_QUIT makes GetMessage return FALSE, with exit code 4 in wParam.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(PresenterHooks, DisplayChangeResizesMaximisedWindowsAndTellsEveryTopLevelWindow) {
    Rec().Watch({WM_DISPLAYCHANGE});
    HWND a = Top("A", {0, 0, 300, 200});
    HWND b = Top("B", {50, 60, 250, 160});
    // Only A is maximised, so only A follows the new screen size.
    ShowWindow(a, SW_MAXIMIZE);
    RECT before{};
    GetWindowRect(a, &before);
    Rec().Clear();
    LPARAM size = 0;
    Rec().On("B", WM_DISPLAYCHANGE, [&](HWND, WPARAM bits, LPARAM lp) {
        // wParam carries the bit depth, 32; lParam carries the new width and height packed as
        // MAKELPARAM(800, 600).
        EXPECT_EQ(bits, 32u);
        size = lp;
        return LRESULT(0);
    });
    kxp::ChangeMonitors({RECT{0, 0, 800, 600}});
    // Every top-level window is told, A before B.
    EXPECT_EQ(Rec().Take(), "A:WM_DISPLAYCHANGE B:WM_DISPLAYCHANGE");
    EXPECT_EQ(size, MAKELPARAM(800, 600));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(kxp::ScreenSurface().width, 800);
    EXPECT_EQ(kxp::ScreenSurface().height, 600);
    RECT after{};
    GetWindowRect(a, &after);
    // Going from the 1280x1024 screen of the frozen metrics to 800x600 shrinks the maximised
    // window by 480 in width and 424 in height.
    EXPECT_EQ(after.right - after.left, (before.right - before.left) - 480);
    EXPECT_EQ(after.bottom - after.top, (before.bottom - before.top) - 424);
    RECT normal{};
    GetWindowRect(b, &normal);
    // B keeps its normal position and size.
    EXPECT_EQ(normal.left, 50);
    EXPECT_EQ(normal.right, 250);
    // The same monitors again, or invalid ones, change nothing.
    kxp::ChangeMonitors({RECT{0, 0, 800, 600}});
    kxp::ChangeMonitors({RECT{10, 0, 800, 600}});
    kxp::ChangeMonitors({});
    EXPECT_EQ(Rec().Take(), "");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
}

// Counts notifications and reads CF_TEXT back on each one; when there is no text, text becomes
// empty.
struct CountingListener : kxp::ClipboardListener {
    void ClipboardChanged() override {
        ++changes;
        // The listener may read the clipboard: it is closed by now.
        if (OpenClipboard(nullptr)) {
            HANDLE h = GetClipboardData(CF_TEXT);
            text = h ? static_cast<const char*>(GlobalLock(h)) : "";
            if (h) GlobalUnlock(h);
            CloseClipboard();
        }
    }
    int changes = 0;
    std::string text;
};

// Replaces the clipboard contents with a copy of text including its terminating zero;
// SetClipboardData takes the block, so it is not freed here.
void PutText(const char* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

TEST_F(PresenterHooks, TheClipboardListenerHearsOfEachChangeOnce) {
    CountingListener listener;
    kxp::SetClipboardListener(&listener);
    PutText("first");
    // Opening, emptying, setting and closing count as one change, heard once.
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(listener.text, "first");
    // Reading changes nothing; the listener's own reading above did not count either.
    ASSERT_TRUE(OpenClipboard(nullptr));
    GetClipboardData(CF_UNICODETEXT);
    CloseClipboard();
    EXPECT_EQ(listener.changes, 1);
    // Emptying alone is a change.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(listener.changes, 2);
    EXPECT_EQ(listener.text, "");
    kxp::SetClipboardListener(nullptr);
    // With the listener removed, changes are no longer counted.
    PutText("unheard");
    EXPECT_EQ(listener.changes, 2);
}

// Presenter that only records cursor notifications, in order.
struct CursorWatcher : kxp::ScreenPresenter {
    void Invalidated(const RECT&) override {}
    void CursorChanged(HCURSOR cursor) override { seen.push_back(cursor); }
    std::vector<HCURSOR> seen;
};

TEST_F(PresenterHooks, ThePresenterHearsOfCursorChanges) {
    CursorWatcher watcher;
    kxp::SetScreenPresenter(&watcher);
    HCURSOR arrow = kxp::SystemCursor(IDC_ARROW);
    HCURSOR beam = kxp::SystemCursor(IDC_IBEAM);
    SetCursor(arrow);
    SetCursor(arrow);  // no change
    SetCursor(beam);
    SetCursor(nullptr);
    kxp::SetScreenPresenter(nullptr);
    // The repeated arrow is not reported; nullptr is reported like any other cursor.
    const std::vector<HCURSOR> expected{arrow, beam, nullptr};
    EXPECT_EQ(watcher.seen, expected);
}

TEST_F(PresenterHooks, TypedCharactersArriveWhateverKeysAreHeld) {
    std::string chars;
    // The handler is registered before the window exists, so no WM_CHAR can be missed.
    Rec().On("A", WM_CHAR, [&](HWND, WPARAM c, LPARAM) {
        chars += char(c);
        return LRESULT(0);
    });
    HWND a = Top("A", {0, 0, 100, 100});
    SetFocus(a);
    // The second character comes with Control and Alt held, as AltGr holds them.
    kxp::input::TypeCharacter('\xE9');
    kxp::input::PressKey(VK_CONTROL);
    kxp::input::PressKey(VK_MENU);
    kxp::input::TypeCharacter('@');
    kxp::input::ReleaseKey(VK_MENU);
    kxp::input::ReleaseKey(VK_CONTROL);
    kxp::input::PumpMessages();
    EXPECT_EQ(chars, "\xE9@");
}

TEST_F(PresenterHooks, ToAsciiGivesWhatTranslateMessageWould) {
    struct Case {
        int vk;
        std::vector<int> held;  // keys down; VK_CAPITAL and VK_NUMLOCK stand for their toggles
        int expected;           // 0: no character
    };
    // Shift and Caps Lock cancel out, Control with a letter gives its control code, numpad digits
    // need Num Lock, F5 gives nothing, and Control with Alt gives the plain letter.
    const Case cases[] = {
        {'A', {}, 'a'},          {'A', {VK_SHIFT}, 'A'},       {'A', {VK_CAPITAL}, 'A'},
        {'A', {VK_SHIFT, VK_CAPITAL}, 'a'}, {'C', {VK_CONTROL}, 0x03}, {'1', {VK_SHIFT}, '!'},
        {VK_OEM_1, {VK_SHIFT}, ':'}, {VK_ADD, {}, '+'},         {VK_NUMPAD0 + 7, {VK_NUMLOCK}, '7'},
        {VK_NUMPAD0 + 7, {}, 0}, {VK_F5, {}, 0},               {'Q', {VK_CONTROL, VK_MENU}, 'q'},
    };
    for (const Case& c : cases) {
        BYTE state[256] = {};
        // The high bit 0x80 marks a key as down; bit 0x01 marks Caps Lock or Num Lock as toggled
        // on.
        for (const int k : c.held) state[k] = BYTE(k == VK_CAPITAL || k == VK_NUMLOCK ? 0x01 : 0x80);
        WORD ch = 0;
        const int n = ToAscii(UINT(c.vk), 0, state, &ch, 0);
        // The virtual-key code is printed so a failing case can be identified.
        EXPECT_EQ(n, c.expected ? 1 : 0) << c.vk;
        if (n) {
            EXPECT_EQ(int(ch), c.expected) << c.vk;
        }
    }
    WORD ch = 0;
    // Without a key state array no character is produced.
    EXPECT_EQ(ToAscii('A', 0, nullptr, &ch, 0), 0);
}

}  // namespace
}  // namespace kxtest
