// Windows and threads: replies that race a sender's timeout, the end of a thread that owns windows, the
// bound of the posted queue.

#include "tests/platform/wm_fixture.h"

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace kxtest {
namespace {

class Threads : public WmTest {};

// Busy work of about `wParam` loop turns, answered with wParam + 1.
LRESULT BusyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        volatile WPARAM sink = 0;
        for (WPARAM i = 0; i < w; ++i) sink = sink + i;
        return LRESULT(w + 1);
    }
    return DefWindowProcA(h, m, w, l);
}

// A worker thread that owns one pop-up window of the given class and reads its queue until WM_QUIT.
class WindowWorker {
public:
    WindowWorker(const char* className, const char* title, int size) {
        std::promise<HWND> made;
        thread_ = std::thread([&] {
            HWND w = CreateWindowExA(0, className, title, WS_POPUP, 0, 0, size, size, nullptr, nullptr, nullptr,
                                     nullptr);
            made.set_value(w);
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
            DestroyWindow(w);
        });
        window_ = made.get_future().get();
    }
    ~WindowWorker() {
        PostMessageA(window_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Window() const { return window_; }

private:
    std::thread thread_;
    HWND window_ = nullptr;
};

void RegisterBusyClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &BusyProc;
    wc.lpszClassName = "Busy";
    ASSERT_TRUE(RegisterClassExA(&wc));
}

TEST_F(Threads, RepliesRacingTimeoutsAreSafe) {
    RegisterBusyClass();
    WindowWorker worker("Busy", "", 1);
    const HWND w = worker.Window();
    ASSERT_TRUE(w);
    std::mt19937 random(13);
    int answered = 0;
    // Timeouts of 0 and 1 ms against work of a few microseconds up to about a millisecond: the reply comes
    // just before, during or after the sender gives up.
    for (int round = 0; round < 3000; ++round) {
        const WPARAM work = random() % 20000;
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(w, WM_USER, work, 0, SMTO_NORMAL, round % 2, &result)) {
            EXPECT_EQ(result, work + 1);
            ++answered;
        } else {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
        }
    }
    // Senders that give up and end at once: the late replies find their queues still there.
    for (int round = 0; round < 200; ++round) {
        std::thread([w] {
            DWORD_PTR result = 0;
            SendMessageTimeoutA(w, WM_USER, 5000, 0, SMTO_NORMAL, 0, &result);
        }).join();
    }
    EXPECT_EQ(SendMessageA(w, WM_USER, 1, 0), 2);  // the receiver is still in order
    RecordProperty("answered", answered);
}

TEST_F(Threads, AThreadsWindowsGoWhenItEnds) {
    RegisterRecordingClass("W");
    std::promise<std::pair<HWND, HWND>> made;
    std::thread worker([&] {
        HWND top = CreateWindowExA(0, "W", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        HWND child = CreateWindowExA(0, "W", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
        SetCapture(top);
        made.set_value({top, child});
        // Waits, without reading its queue, until the test thread is blocked sending to it, then ends.
        while (!(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE)) std::this_thread::yield();
    });
    const auto [top, child] = made.get_future().get();
    EXPECT_EQ(SendMessageA(top, WM_USER, 0, 0), 0);  // answered when the thread ends, not left waiting
    worker.join();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(SendMessageA(top, WM_USER, 0, 0), 0);
    DWORD_PTR result = 0;
    EXPECT_EQ(SendMessageTimeoutA(top, WM_USER, 0, 0, SMTO_NORMAL, 1000, &result), 0);
    // Nothing process-wide waits for the dead thread any more.
    const INT index[] = {COLOR_WINDOW};
    const COLORREF colour[] = {GetSysColor(COLOR_WINDOW)};
    EXPECT_TRUE(SetSysColors(1, index, colour));
    SendMessageA(HWND_BROADCAST, WM_USER, 0, 0);
    // The capture went with its window: a click reaches this thread's window under the pointer.
    HWND mine = Top("A", {200, 200, 300, 300}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    Rec().Watch({WM_LBUTTONDOWN});
    kxp::input::Click(250, 250);
    kxp::input::PumpMessages();
    EXPECT_EQ(Rec().Take(), "A:WM_LBUTTONDOWN");
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(mine);
    UnregisterClassA("W", nullptr);
}

TEST_F(Threads, PostedQueueIsBounded) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    int posted = 0;
    while (posted < 20000 && PostMessageA(a, WM_USER, 0, 0)) ++posted;
    EXPECT_EQ(posted, 10000);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_QUOTA));
    EXPECT_FALSE(PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(PostMessageA(a, WM_USER, 0, 0));  // room again
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

std::atomic<DWORD> g_sizeThread{0};

TEST_F(Threads, AnotherThreadsWindowIsMovedAndShownByItsOwnThread) {
    RegisterRecordingClass("W");
    Rec().On("W", WM_WINDOWPOSCHANGED, [](HWND h, WPARAM w, LPARAM l) {
        g_sizeThread = GetCurrentThreadId();
        return DefWindowProcA(h, WM_WINDOWPOSCHANGED, w, l);
    });
    WindowWorker worker("W", "W", 50);
    const HWND w = worker.Window();
    const DWORD owner = GetWindowThreadProcessId(w, nullptr);
    g_sizeThread = 0;
    EXPECT_TRUE(SetWindowPos(w, nullptr, 10, 20, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(g_sizeThread.load(), owner);
    g_sizeThread = 0;
    ShowWindow(w, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(g_sizeThread.load(), owner);
    HDWP d = BeginDeferWindowPos(1);
    d = DeferWindowPos(d, w, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(EndDeferWindowPos(d));
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right - r.left, 100);
    ShowWindow(w, SW_HIDE);
    UnregisterClassA("W", nullptr);
}

// Identifier and instance are written in place under the lock from any thread, as on the original platform:
// the owner here waits on something else and never reads its queue, so a call that marshalled to it would
// hang (the bounded wait turns that into a failure).
TEST_F(Threads, AnotherThreadsIdentifierAndInstanceChangeWithoutItsQueue) {
    std::promise<std::pair<HWND, HWND>> made;
    std::promise<void> release;
    std::thread owner([&] {
        HWND top = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        HWND child = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, top, reinterpret_cast<HMENU>(7),
                                     nullptr, nullptr);
        made.set_value({top, child});
        release.get_future().wait();
        MSG msg;  // reads the queue only now, so that a marshalled call ends and the test can finish
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        DestroyWindow(top);
    });
    const auto [top, child] = made.get_future().get();
    const auto instance = reinterpret_cast<LONG_PTR>(GetModuleHandleA(nullptr));
    auto changes = std::async(std::launch::async, [child = child, instance] {
        return std::pair{SetWindowLongPtrA(child, GWLP_ID, 42), SetWindowLongPtrA(child, GWLP_HINSTANCE, instance + 1)};
    });
    const bool done = changes.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(done) << "SetWindowLongPtr waited for the owner's queue";
    if (done) {
        const auto [oldId, oldInstance] = changes.get();
        EXPECT_EQ(oldId, 7);
        EXPECT_EQ(oldInstance, GetWindowLongPtrA(top, GWLP_HINSTANCE));
        EXPECT_EQ(GetDlgCtrlID(child), 42);
        EXPECT_EQ(GetDlgItem(top, 42), child);
        EXPECT_EQ(GetWindowLongPtrA(child, GWLP_HINSTANCE), instance + 1);
    }
    release.set_value();
    owner.join();
    if (!done) changes.wait();
}

std::vector<std::string> g_misuse;

TEST_F(Threads, CallsOnlyTheOwnerMayMakeAreReported) {
#ifdef NDEBUG
    GTEST_SKIP() << "only debug builds check";
#endif
    RegisterRecordingClass("W");
    WindowWorker worker("W", "W", 50);
    const HWND w = worker.Window();
    g_misuse.clear();
    const auto previous = kxp::SetThreadMisuseReporter([](const char* call, HWND) { g_misuse.emplace_back(call); });
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(SetFocus(w), nullptr);
    EXPECT_EQ(SetCapture(w), nullptr);
    EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 0u);
    MSG msg{w, WM_USER, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_FALSE(CreateCaret(w, nullptr, 1, 10));
    EXPECT_TRUE(IsWindow(w));
    SendMessageA(w, WM_USER, 0, 0);  // allowed: nothing reported
    kxp::SetThreadMisuseReporter(previous);
    const std::vector<std::string> expected{"DestroyWindow", "SetFocus", "SetCapture", "SetTimer", "DispatchMessage",
                                            "CreateCaret"};
    EXPECT_EQ(g_misuse, expected);
    UnregisterClassA("W", nullptr);
}

// Answers WM_USER with its thread's focus window; WM_USER + 1 makes a focused child and returns it.
LRESULT FocusProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) return reinterpret_cast<LRESULT>(GetFocus());
    if (m == WM_USER + 1) {
        HWND child = CreateWindowExA(0, "Focus", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, h, nullptr, nullptr, nullptr);
        SetFocus(child);
        return reinterpret_cast<LRESULT>(child);
    }
    if (m == WM_ENABLE) g_sizeThread = GetCurrentThreadId();
    return DefWindowProcA(h, m, w, l);
}

TEST_F(Threads, AnotherThreadDisablesAWindowOnItsOwnThread) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &FocusProc;
    wc.lpszClassName = "Focus";
    ASSERT_TRUE(RegisterClassExA(&wc));
    {
        WindowWorker worker("Focus", "", 50);
        const HWND top = worker.Window();
        const DWORD owner = GetWindowThreadProcessId(top, nullptr);
        const auto child = reinterpret_cast<HWND>(SendMessageA(top, WM_USER + 1, 0, 0));
        ASSERT_EQ(reinterpret_cast<HWND>(SendMessageA(top, WM_USER, 0, 0)), child);
        g_sizeThread = 0;
        EXPECT_FALSE(EnableWindow(child, FALSE));
        EXPECT_FALSE(IsWindowEnabled(child));
        EXPECT_EQ(g_sizeThread.load(), owner);  // WM_ENABLE on the window's thread
        // The focus left the disabled window in its own thread.
        EXPECT_EQ(SendMessageA(top, WM_USER, 0, 0), 0);
        EXPECT_TRUE(EnableWindow(child, TRUE));
        EXPECT_TRUE(IsWindowEnabled(child));
        // A style set from here is set there, with its messages.
        SetWindowLongPtrA(child, GWL_STYLE, GetWindowLongPtrA(child, GWL_STYLE) | WS_BORDER);
        EXPECT_TRUE(GetWindowLongPtrA(child, GWL_STYLE) & WS_BORDER);
    }
    UnregisterClassA("Focus", nullptr);
}

// The owner of a window changes its title, properties and extra bytes and replaces its child window, over
// and over, while another thread reads and writes the same records: every read finds a whole value or a
// stale handle, never a record being freed or a string being replaced (AddressSanitizer checks).
TEST_F(Threads, AnotherThreadsWindowRecordsAreReadWhileTheyChange) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcA;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.lpszClassName = "Churn";
    ASSERT_TRUE(RegisterClassExA(&wc));
    constexpr LONG_PTR Mark = 0x5A5A;
    std::atomic<HWND> top{nullptr};
    std::atomic<HWND> child{nullptr};
    std::atomic<bool> done{false};
    std::thread owner([&] {
        HWND t = CreateWindowExA(0, "Churn", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        top = t;
        const std::string names[] = {"a title long enough to live on the heap", "short",
                                     "another title, longer again, so that the string moves"};
        for (int round = 0; round < 2000; ++round) {
            HWND c = CreateWindowExA(0, "Churn", names[round % 3].c_str(), WS_CHILD | WS_VISIBLE, round % 50, 0, 20, 20,
                                     t, nullptr, nullptr, nullptr);
            SetWindowLongPtrA(c, 0, Mark);
            SetWindowLongPtrA(c, sizeof(LONG_PTR), Mark);
            for (int p = 0; p < 4; ++p) SetPropA(c, names[p % 3].c_str(), reinterpret_cast<HANDLE>(Mark));
            child = c;
            CreateCaret(c, nullptr, 2, 10);
            ShowCaret(c);
            SetCaretPos(round % 10, 0);
            SetWindowTextA(t, names[(round + 1) % 3].c_str());
            SetPropA(t, names[round % 3].c_str(), reinterpret_cast<HANDLE>(Mark));
            RemovePropA(t, names[(round + 2) % 3].c_str());
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            DestroyWindow(c);
        }
        done = true;
        DestroyWindow(t);
    });
    while (!top) std::this_thread::yield();
    int wrong = 0;
    int reads = 0;
    while (!done) {
        const HWND c = child;
        const HWND t = top;
        for (const int index : {0, int(sizeof(LONG_PTR))}) {
            const LONG_PTR v = GetWindowLongPtrA(c, index);
            if (v != 0 && v != Mark) ++wrong;
        }
        const HANDLE prop = GetPropA(c, "short");
        if (prop && prop != reinterpret_cast<HANDLE>(Mark)) ++wrong;
        EnumPropsA(c, [](HWND, LPCSTR, HANDLE data) { return BOOL(data == reinterpret_cast<HANDLE>(Mark)); });
        SetWindowLongPtrA(c, GWLP_USERDATA, Mark);
        SetPropA(t, "worker", reinterpret_cast<HANDLE>(Mark));
        const DWORD style = DWORD(GetWindowLongPtrA(c, GWL_STYLE));
        if (style != 0 && !(style & WS_CHILD)) ++wrong;
        RECT r{};
        GetWindowRect(c, &r);
        IsWindowVisible(c);
        IsWindowEnabled(c);
        GetParent(c);
        GetClassLongPtrA(c, GCL_CBWNDEXTRA);
        FindWindowA("Churn", "short");
        FindWindowExA(t, nullptr, nullptr, "short");
        EnumChildWindows(t, [](HWND, LPARAM) { return TRUE; }, 0);
        GetTopWindow(t);
        ChildWindowFromPoint(t, POINT{5, 5});
        POINT p{};
        GetCaretPos(&p);
        SetCursorPos(reads % 7, 0);
        GetCursorPos(&p);
        GetAsyncKeyState(VK_LBUTTON);
        ++reads;
    }
    owner.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(reads, 0);
    UnregisterClassA("Churn", nullptr);
}

// A thread hovers over its window, setting and killing timers all the while; the pointer goes back and forth
// between that window and one of this thread, whose move ends the hovering: the deadline among the other
// thread's timers is left to that thread (AddressSanitizer checks).
TEST_F(Threads, HoverEndedByAnotherThreadLeavesTheOwnersTimersAlone) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "Hovered";
    ASSERT_TRUE(RegisterClassExA(&wc));
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> done{false};
    std::atomic<int> hovers{0};
    std::thread owner([&] {
        HWND w = CreateWindowExA(0, "Hovered", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                 nullptr);
        theirs = w;
        for (int round = 0; !done; ++round) {
            TRACKMOUSEEVENT track{sizeof track, TME_HOVER, w, 100000};
            TrackMouseEvent(&track);
            for (UINT_PTR id = 1; id <= 8; ++id) SetTimer(w, id + UINT_PTR(round % 2) * 8, 100000, nullptr);
            for (UINT_PTR id = 1; id <= 16; ++id) KillTimer(w, id);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_MOUSEHOVER) ++hovers;
                DispatchMessageA(&msg);
            }
        }
        DestroyWindow(w);
    });
    HWND mine = Top("A", {200, 0, 300, 100}, WS_POPUP | WS_VISIBLE);
    while (!theirs) std::this_thread::yield();
    for (int i = 0; i < 2000; ++i) {
        kxp::input::MoveMouse(i % 2 ? 50 : 250, 50 + i % 3);
        kxp::input::PumpMessages();
    }
    done = true;
    owner.join();
    EXPECT_EQ(hovers.load(), 0);  // the clock never reached a deadline
    DestroyWindow(mine);
    UnregisterClassA("Hovered", nullptr);
}

TEST_F(Threads, MenusAndScreenDcsComeAndGoOnAnyThread) {
    // Workers make and free menus and screen DCs at the same time: the tables behind them stay whole.
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                HMENU menu = CreatePopupMenu();
                HDC dc = GetDC(nullptr);
                if (!menu || !IsMenu(menu) || !dc) ++failures;
                if (!DestroyMenu(menu) || IsMenu(menu)) ++failures;
                if (ReleaseDC(nullptr, dc) != 1) ++failures;
            }
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace kxtest
