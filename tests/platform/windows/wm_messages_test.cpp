// Queues and messages: priorities, WM_QUIT, filters, WM_PAINT synthesis, registered messages, exceptions
// from window procedures, and messages between threads.

#include "tests/platform/wm_fixture.h"

#include <future>
#include <stdexcept>
#include <thread>

namespace kxtest {
namespace {

class Messages : public WmTest {};

// Removes and names up to limit queued messages, joined by single spaces, and dispatches each one
// except WM_QUIT. TranslateMessage runs before dispatch, so a WM_CHAR it posts for a WM_KEYDOWN is
// taken later by this same loop. With limit 7, a queue of nine messages yields seven names and
// leaves two queued.
std::string Drain(int limit = 100) {
    std::string order;
    MSG msg;
    // The limit is tested before PeekMessageA, so once it is spent no further message is removed
    // and the next one stays queued.
    while (limit-- > 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!order.empty()) order += ' ';
        order += MessageName(msg.message);
        // WM_QUIT is recorded but not dispatched, and the loop continues, so messages queued after
        // it are still drained.
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return order;
}

TEST_F(Messages, QueuePriorities) {
    HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);  // shown: a WM_PAINT is due
    // A 10 ms timer followed by a 50 ms advance of virtual time makes the timer due; the expected
    // order lists a single WM_TIMER.
    SetTimer(a, 1, 10, nullptr);
    kxp::AdvanceTime(50);
    kxp::input::PressKey('X');
    PostMessageA(a, WM_USER, 0, 0);
    // The quit is requested between the two posts, yet the expected order puts WM_QUIT after
    // WM_USER+1.
    PostQuitMessage(3);
    PostMessageA(a, WM_USER + 1, 0, 0);
    // Posted first (WM_QUIT only once none is left), then input (its WM_CHAR is posted by TranslateMessage),
    // then painting, then the timer.
    EXPECT_EQ(Drain(7), "WM_USER WM_USER+1 WM_QUIT WM_KEYDOWN WM_CHAR WM_PAINT WM_TIMER");
}

TEST_F(Messages, QuitCarriesItsCodeAndEndsGetMessage) {
    PostQuitMessage(42);
    MSG msg;
    // GetMessageA returns FALSE for WM_QUIT but still fills msg, which is why its message and code
    // can be checked below.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, WPARAM(42));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // taken once
}

TEST_F(Messages, PostedQuitIsTakenInItsTurn) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    PostMessageA(a, WM_USER, 0, 0);
    // A WM_QUIT posted to the thread, with code 5, and one posted to window a, with code 6, both
    // queue behind the earlier WM_USER.
    PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 5, 0);
    PostMessageA(a, WM_QUIT, 6, 0);
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, UINT(WM_USER));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, WPARAM(5));
    // The hwnd and range filter would exclude a WM_QUIT, but the window-posted quit with code 6 is
    // still returned.
    EXPECT_EQ(GetMessageA(&msg, a, WM_USER, WM_USER), FALSE);  // WM_QUIT passes every filter
    EXPECT_EQ(msg.wParam, WPARAM(6));
    // Nothing is left to report: a loop waiting for posted messages waits.
    EXPECT_EQ(GetQueueStatus(QS_POSTMESSAGE), 0u);
    // A zero timeout with no wait handles returns WAIT_TIMEOUT at once when no posted messages
    // remain.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_POSTMESSAGE), DWORD(WAIT_TIMEOUT));
}

TEST_F(Messages, FiltersAndNoRemove) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    HWND b = Top("B", {0, 0, 10, 10}, WS_POPUP);
    PostMessageA(a, WM_USER, 1, 0);
    PostMessageA(b, WM_USER + 1, 2, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 2, 3, 0);
    MSG msg;
    // PM_NOREMOVE leaves b's message queued; later checks rely on it still being present.
    ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(2));
    ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // thread messages only
    EXPECT_EQ(msg.wParam, WPARAM(3));
    EXPECT_EQ(msg.hwnd, nullptr);
    // The range filter skips a's earlier message and returns b's, leaving a's message as the only
    // one left.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, RemovingPaintDoesNotValidate) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Rec().Watch({WM_PAINT});
    MSG msg;
    // Removing WM_PAINT without dispatching it leaves the window invalid, so the second peek finds
    // it again.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_TRUE(GetUpdateRect(a, nullptr, FALSE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));  // still due
    DispatchMessageA(&msg);  // DefWindowProc validates through BeginPaint
    EXPECT_FALSE(GetUpdateRect(a, nullptr, FALSE));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    // Only the dispatched WM_PAINT reaches the recorder; the one removed first was never
    // dispatched.
    EXPECT_EQ(Rec().Take(), "A:WM_PAINT");
}

TEST_F(Messages, PaintGoesToParentsFirstAndSkipsHiddenWindows) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Child("B", a, {0, 0, 50, 50});
    HWND c = Top("C", {0, 0, 100, 100}, WS_POPUP);
    // C was created without WS_VISIBLE, so despite this invalidation no WM_PAINT for C appears in
    // the recorded order.
    InvalidateRect(c, nullptr, TRUE);  // hidden: nothing to paint
    Rec().Watch({WM_PAINT});
    Drain();
    // The parent's WM_PAINT is dispatched before the child's.
    EXPECT_EQ(Rec().Take(), "A:WM_PAINT B:WM_PAINT");
}

TEST_F(Messages, RegisteredMessagesAreStableAndAnsweredZero) {
    const UINT m = RegisterWindowMessageA("KxGetWindowPtr(1234)");
    // Registered message values must fall in 0xC000 through 0xFFFF, the range kept apart from
    // system and application messages.
    EXPECT_GE(m, 0xC000u);
    EXPECT_LE(m, 0xFFFFu);
    // A name that differs only in case returns the same value, so the lookup ignores case.
    EXPECT_EQ(RegisterWindowMessageA("kxgetwindowptr(1234)"), m);
    EXPECT_NE(RegisterWindowMessageA("Other"), m);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    // Messages with no handler are answered 0; the streamed msg names which value failed.
    for (UINT msg : {m, UINT(WM_USER + 77), UINT(WM_APP + 1000), UINT(0x7FFF)})
        EXPECT_EQ(SendMessageA(a, msg, 1, 2), 0) << msg;
}

// A distinct exception type lets EXPECT_THROW confirm that the exception leaving the call is the
// one the procedure threw.
struct ProcFailure : std::runtime_error {
    ProcFailure() : std::runtime_error("procedure failed") {}
};

TEST_F(Messages, ExceptionsLeaveThroughSendAndDispatch) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    Rec().On("A", WM_USER, [](HWND, WPARAM, LPARAM) -> LRESULT { throw ProcFailure(); });
    Rec().On("A", WM_USER + 1, [](HWND, WPARAM w, LPARAM) { return LRESULT(w + 1); });
    EXPECT_THROW(SendMessageA(a, WM_USER, 0, 0), ProcFailure);
    // After the throwing send, the next send to the same window still works and returns w + 1,
    // here 41 + 1 = 42.
    EXPECT_EQ(SendMessageA(a, WM_USER + 1, 41, 0), 42);
    PostMessageA(a, WM_USER, 0, 0);
    PostMessageA(a, WM_USER + 1, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    // The exception leaves DispatchMessageA for a posted message just as it leaves SendMessageA
    // for a sent one.
    EXPECT_THROW(DispatchMessageA(&msg), ProcFailure);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // the queue goes on
    EXPECT_EQ(msg.message, WM_USER + 1);
}

TEST_F(Messages, ExceptionDuringCreationRemovesTheWindow) {
    Rec().On("A", WM_CREATE, [](HWND, WPARAM, LPARAM) -> LRESULT { throw ProcFailure(); });
    EXPECT_THROW(Top("A", {0, 0, 10, 10}, WS_POPUP), ProcFailure);
    EXPECT_EQ(FindWindowA("A", nullptr), nullptr);
    // UnregisterClassA fails while windows of the class exist, so this success shows the
    // half-created window is gone.
    EXPECT_TRUE(UnregisterClassA("A", nullptr));  // no window of the class is left behind
}

TEST_F(Messages, ExceptionDuringDestructionStillDestroys) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    HWND b = Child("B", a, {0, 0, 5, 5});
    Rec().On("A", WM_DESTROY, [](HWND, WPARAM, LPARAM) -> LRESULT { throw ProcFailure(); });
    // The WM_DESTROY handler throws, yet both the parent and its child B end up destroyed.
    EXPECT_THROW(DestroyWindow(a), ProcFailure);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
}

// Windows of a worker thread, answering on that thread.
DWORD g_handlerThread = 0;
// Set by WorkerProc on the worker thread and read by the test only after the SendMessageA that
// sets it has returned.
BOOL g_inSend = FALSE;

// Window procedure for the worker's windows. WM_USER answers twice wParam and records the handling
// thread and whether it was inside a send, so 21 gives 42. WM_USER+1 replies wParam+100 early, so
// 1 gives 101. WM_USER+2 ends the worker's loop with wParam as its exit code.
LRESULT WorkerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
        g_handlerThread = GetCurrentThreadId();
        g_inSend = InSendMessage();
        return LRESULT(wParam * 2);
    }
    if (msg == WM_USER + 1) {
        // ReplyMessage sets the sender's result, so the 0 returned afterwards does not reach the
        // sender.
        ReplyMessage(LRESULT(wParam + 100));  // the sender goes on at once
        return 0;
    }
    // After posting the quit, WM_USER+2 falls through to DefWindowProcA like any other message.
    if (msg == WM_USER + 2) PostQuitMessage(int(wParam));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(Messages, SendAndPostAcrossThreads) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WorkerProc;
    wc.lpszClassName = "Worker";
    ASSERT_TRUE(RegisterClassExA(&wc));
    // Passes the window and the worker's thread id back to the test thread once the window exists,
    // so the test never uses w before creation.
    std::promise<std::pair<HWND, DWORD>> made;
    int exitCode = -1;
    std::thread worker([&] {
        // Creating the window on the worker makes the worker its owning thread, so sends from the
        // test thread must be handled there.
        HWND w = CreateWindowExA(0, "Worker", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        made.set_value({w, GetCurrentThreadId()});
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        // When GetMessageA returns 0 for WM_QUIT, msg.wParam holds the code given to
        // PostQuitMessage, here 9.
        exitCode = int(msg.wParam);
        DestroyWindow(w);
    });
    const auto [w, workerThread] = made.get_future().get();
    ASSERT_TRUE(w);
    EXPECT_EQ(GetWindowThreadProcessId(w, nullptr), workerThread);
    EXPECT_EQ(SendMessageA(w, WM_USER, 21, 0), 42);
    EXPECT_EQ(g_handlerThread, workerThread);
    // InSendMessage was true inside the handler because the message came from another thread's
    // SendMessageA.
    EXPECT_TRUE(g_inSend);
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 1, 0), 101);
    EXPECT_FALSE(InSendMessage());
    EXPECT_TRUE(PostMessageA(w, WM_USER + 2, 9, 0));
    // Joining waits for the worker to leave its loop after the quit and destroy its window, so the
    // checks after it see the final state.
    worker.join();
    EXPECT_EQ(exitCode, 9);
    EXPECT_FALSE(IsWindow(w));
    UnregisterClassA("Worker", nullptr);
}

TEST_F(Messages, PostThreadMessageWakesAWaitingThread) {
    std::promise<DWORD> id;
    UINT received = 0;
    std::thread worker([&] {
        MSG msg;
        // The queue is created before the thread id is published, so the PostThreadMessageA that
        // follows finds a queue to post into.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // creates the queue
        id.set_value(GetCurrentThreadId());
        if (GetMessageA(&msg, nullptr, 0, 0) > 0) received = msg.message;
    });
    const DWORD t = id.get_future().get();
    EXPECT_TRUE(PostThreadMessageA(t, WM_USER + 5, 0, 0));
    worker.join();
    EXPECT_EQ(received, WM_USER + 5);
    // Posting to a thread id that owns no queue is expected to fail.
    EXPECT_FALSE(PostThreadMessageA(0x7FFFFFF0, WM_USER, 0, 0));
}

TEST_F(Messages, MsgWaitReturnsAtOnceWhenSomethingIsPending) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);  // paint pending
    // With a WM_PAINT pending, an INFINITE wait returns at once.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    // Validating and draining leave nothing pending, so the next wait runs until its timeout.
    ValidateRect(a, nullptr);
    Drain();
    const DWORD before = GetTickCount();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), before + 500);  // virtual time jumped to the timeout
    SetTimer(a, 1, 200, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    // The 200 ms timer was set at before + 500, so the wait ends at before + 700.
    EXPECT_EQ(GetTickCount(), before + 700);  // to the timer
    HANDLE handle = a;
    // The test expects a window handle given as a wait object to make the call fail.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &handle, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
}

TEST_F(Messages, GetMessageTimeAndPosFollowTheMessage) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    kxp::AdvanceTime(1234);
    SetCursorPos(7, 9);
    // The post happens at tick 1234 with the cursor at (7, 9); the further 10 ms pass before the
    // message is taken.
    PostMessageA(a, WM_USER, 0, 0);
    kxp::AdvanceTime(10);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    // The reported time is the posting time 1234, not the retrieval time 1244.
    EXPECT_EQ(GetMessageTime(), 1234u);
    // MAKELONG puts x in the low word and y in the high word, matching how GetMessagePos packs the
    // position.
    EXPECT_EQ(GetMessagePos(), DWORD(MAKELONG(7, 9)));
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

// WH_CALLWNDPROC hook: lParam points to a CWPSTRUCT describing the sent message. On WM_USER+9 it
// records WM_USER+2 for the target window, so the recorder shows that the hook saw the send; then
// it passes the call on.
LRESULT RecordSent(int code, WPARAM, LPARAM l) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(l);
    if (code == HC_ACTION && cwp->message == WM_USER + 9) Recorder::Instance().Add(cwp->hwnd, WM_USER + 2);
    return CallNextHookEx(nullptr, code, 0, l);
}

// WH_GETMESSAGE hook: lParam points to the MSG about to be returned, so changing its message field
// turns a posted WM_USER into WM_USER+1 before it is dispatched.
LRESULT RewritePosted(int code, WPARAM, LPARAM l) {
    auto* msg = reinterpret_cast<MSG*>(l);
    if (code == HC_ACTION && msg->message == WM_USER) msg->message = WM_USER + 1;
    return CallNextHookEx(nullptr, code, 0, l);
}

TEST_F(Messages, CallWndProcAndGetMessageHooks) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    HHOOK sent = SetWindowsHookExA(WH_CALLWNDPROC, &RecordSent, nullptr, GetCurrentThreadId());
    HHOOK got = SetWindowsHookExA(WH_GETMESSAGE, &RewritePosted, nullptr, GetCurrentThreadId());
    Rec().Watch({WM_USER + 1, WM_USER + 2});
    SendMessageA(a, WM_USER + 9, 0, 0);
    PostMessageA(a, WM_USER, 0, 0);
    Drain();
    EXPECT_EQ(Rec().Take(), "A:WM_USER+2 A:WM_USER+1");  // the hook saw the send; the posted message was rewritten
    UnhookWindowsHookEx(sent);
    UnhookWindowsHookEx(got);
    // A thread-specific hook for a thread id other than the current one is expected to be refused
    // with nullptr.
    EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, &RecordSent, nullptr, 0x7FFFFFF0), nullptr);  // another thread
}

TEST_F(Messages, SendNotifyMessageToAnotherThreadDoesNotWait) {
    std::promise<HWND> made;
    std::promise<void> release;
    std::atomic<int> handled{0};
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // A lambda without captures converts to a window procedure pointer; wParam carries a pointer
    // to the counter.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER) reinterpret_cast<std::atomic<int>*>(w)->fetch_add(1);
        if (m == WM_USER + 1) PostQuitMessage(0);
        return DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "Notified";
    RegisterClassExA(&wc);
    std::thread worker([&] {
        HWND w = CreateWindowExA(0, "Notified", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        made.set_value(w);
        // The worker blocks here before reading its queue, so the notification cannot be handled
        // before the check that handled is still 0.
        release.get_future().wait();  // not reading its queue yet
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(w);
    });
    HWND w = made.get_future().get();
    EXPECT_TRUE(SendNotifyMessageA(w, WM_USER, reinterpret_cast<WPARAM>(&handled), 0));  // returns at once
    EXPECT_EQ(handled.load(), 0);
    release.set_value();
    // GetMessageA handles pending sent messages before returning posted ones, so the notification
    // is processed before the quit-posting WM_USER+1.
    PostMessageA(w, WM_USER + 1, 0, 0);
    worker.join();
    EXPECT_EQ(handled.load(), 1);
    UnregisterClassA("Notified", nullptr);
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

// Thrown from the procedure below; it is not derived from std::exception.
struct WorkerFailure {};

TEST_F(Messages, ExceptionInAnotherThreadsProcedureDoesNotHangTheSender) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER) throw WorkerFailure();
        if (m == WM_USER + 1) return 7;
        if (m == WM_USER + 2) PostQuitMessage(0);
        return DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "Thrower";
    RegisterClassExA(&wc);
    std::promise<HWND> made;
    int caught = 0;
    std::thread worker([&] {
        HWND w = CreateWindowExA(0, "Thrower", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        made.set_value(w);
        MSG msg;
        for (;;) {
            try {
                // The try covers both GetMessageA and DispatchMessageA, so the procedure's
                // exception is caught here and the loop goes on to the next message.
                if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
                DispatchMessageA(&msg);
            } catch (const WorkerFailure&) {
                ++caught;  // the worker's own loop sees its procedure's exception
            }
        }
        DestroyWindow(w);
    });
    HWND w = made.get_future().get();
    // The sender is expected to get 0 instead of waiting forever for a reply.
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);      // answered 0, not hung
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), 7);  // the worker goes on
    PostMessageA(w, WM_USER + 2, 0, 0);
    worker.join();
    EXPECT_EQ(caught, 1);
    UnregisterClassA("Thrower", nullptr);
}

TEST_F(Messages, QueueStatusReportsWhatWaits) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
    PostMessageA(a, WM_USER, 0, 0);
    SetTimer(a, 1, 10, nullptr);
    // Advancing by exactly the 10 ms interval makes the timer due.
    kxp::AdvanceTime(10);
    const DWORD status = GetQueueStatus(QS_ALLINPUT);
    // The high word holds the kinds of messages currently in the queue.
    EXPECT_TRUE(HIWORD(status) & QS_POSTMESSAGE);
    EXPECT_TRUE(HIWORD(status) & QS_TIMER);
    // a was created without WS_VISIBLE, so no paint is reported.
    EXPECT_FALSE(HIWORD(status) & QS_PAINT);
    std::vector<HWND> mine;
    // The lambda has no captures, so it converts to the enumeration callback; l carries a pointer
    // to the vector it fills.
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM l) {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&mine));
    EXPECT_EQ(mine, std::vector<HWND>{a});
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST_F(Messages, FilteredGetMessageWaitsForAMatchingMessage) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);  // a WM_PAINT waits, outside the filter
    PostMessageA(a, WM_USER, 0, 0);                             // also outside the filter
    SetTimer(a, 1, 250, nullptr);
    MSG msg;
    // Only timers: the other messages stay and the wait jumps to the timer.
    ASSERT_TRUE(GetMessageA(&msg, nullptr, WM_TIMER, WM_TIMER));
    EXPECT_EQ(msg.message, WM_TIMER);
    // The wait ends when the 250 ms timer falls due, and the test expects the virtual clock to
    // read 250 then.
    EXPECT_EQ(GetTickCount(), 250u);
    // With no filter, the posted WM_USER comes out before the still-pending WM_PAINT, following
    // the order shown in QueuePriorities.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
}

}  // namespace
}  // namespace kxtest
