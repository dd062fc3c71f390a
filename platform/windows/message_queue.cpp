// Thread queues and the message calls: SendMessage and its variants, PostMessage, GetMessage, PeekMessage,
// the waits, DispatchMessage and the record of the current message.

#include "platform/kernel/clock.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/message_wait.h"
#include "platform/windows/user.h"
#include "platform/windows/clock_internal.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/wide_messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"
#include "platform/windows/window_manager.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace kxp {
namespace {

std::atomic<DWORD> g_nextThreadId{0x100};
// Initial-exec: read with one load instead of a call into the dynamic loader, which SendMessage's fast
// path cannot afford.
thread_local DWORD t_threadId __attribute__((tls_model("initial-exec"))) = 0;

// The calling thread's queue. When the thread ends, its windows go with it (as on Windows) and every send
// still waiting for it is answered 0, so no other thread waits for a reply that cannot come.
class QueueHolder {
public:
    ~QueueHolder() {
        if (queue) EndThreadQueue(queue);
    }
    std::shared_ptr<ThreadQueue> queue;
};
thread_local QueueHolder t_queue;
// The window table's address, for SendMessageA's fast path; null until this thread's first slow send.
thread_local const HandleTable<Window>* t_windowTable __attribute__((tls_model("initial-exec"))) = nullptr;

inline DWORD ThisThreadId() {
    if (!t_threadId) [[unlikely]]
        t_threadId = g_nextThreadId++;
    return t_threadId;
}

std::map<DWORD, std::weak_ptr<ThreadQueue>>& Registry() {
    static std::map<DWORD, std::weak_ptr<ThreadQueue>> registry;
    return registry;
}

bool InRange(UINT msg, UINT min, UINT max) {
    if (min == 0 && max == 0) return true;
    if (min <= max) return msg >= min && msg <= max;
    return msg >= min || msg <= max;  // reversed bounds select everything outside the gap
}

bool MatchesWindow(HWND hwnd, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
    if (hwnd == filter) return true;
    const Window* f = Live(filter);
    const Window* w = Live(hwnd);
    return f && w && IsDescendant(f, w);
}

bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
    // WM_QUIT passes every filter.
    return m.message == WM_QUIT || (InRange(m.message, min, max) && MatchesWindow(m.hwnd, filter));
}

MSG MakeMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG m{hwnd, msg, wParam, lParam, GetTickCount(), {}};
    GetCursorPos(&m.pt);
    return m;
}

// Replies to a message sent from another thread, once, and wakes the sender. Only the receiving thread
// replies; the sender reads the reply under its own queue's mutex, which the message keeps alive even when
// the sender has stopped waiting.
void Reply(SentMessage& sm, LRESULT result) {
    if (sm.replied) return;
    if (!sm.sender) {
        sm.replied = true;
        return;
    }
    std::lock_guard lock(sm.sender->mutex);
    sm.result = result;
    sm.replied = true;
    Signal(*sm.sender);
}

// Handles one incoming send; replies 0 if the procedure throws, then lets the exception go on in this
// thread (the thread whose code failed) while the sender continues.
void Deliver(ThreadQueue& q, const std::shared_ptr<SentMessage>& sm) {
    struct Receiving {
        ThreadQueue& q;
        SentMessage& sm;
        Receiving(ThreadQueue& queue, SentMessage& m) : q(queue), sm(m) { q.receiving.push_back(&sm); }
        ~Receiving() {
            q.receiving.pop_back();
            Reply(sm, 0);
        }
    } guard(q, *sm);
    Window* w = Live(sm->hwnd);
    LRESULT r = 0;
    if (sm->call) r = w ? sm->call() : 0;
    else if (w) r = CallWindowProcedure(w, sm->message, sm->wParam, sm->lParam);
    Reply(*sm, r);
}

LRESULT SendToOtherThread(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ULONGLONG timeoutMs, bool& timedOut,
                          std::function<LRESULT()> call = {}) {
    timedOut = false;
    std::shared_ptr<ThreadQueue> target;
    {
        // The owner thread may be destroying the window: take its queue under the lock.
        std::lock_guard lock(WmLock());
        if (Window* w = Live(hwnd)) target = w->queue;
    }
    if (!target) return 0;
    auto sm = std::make_shared<SentMessage>();
    sm->hwnd = hwnd;
    sm->message = msg;
    sm->wParam = wParam;
    sm->lParam = lParam;
    sm->sender = CurrentQueuePtr();
    sm->call = std::move(call);
    {
        std::lock_guard lock(target->mutex);
        if (target->ended) {
            // The window's thread is gone: nobody will ever read the message.
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        target->incoming.push_back(sm);
        Signal(*target);
    }
    // Wait for the reply, answering whatever is sent to this thread meanwhile so that two threads sending
    // to each other do not deadlock.
    ThreadQueue& self = CurrentQueue();
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(self.mutex);
    while (!sm->replied) {
        if (!self.incoming.empty()) {
            lock.unlock();
            ProcessIncomingSends(self);
            lock.lock();
            continue;
        }
        if (timeoutMs == ULLONG_MAX) {
            self.wake.wait(lock);
        } else {
            const auto limit = start + std::chrono::milliseconds(timeoutMs);
            // A late reply is written into the message, which this thread no longer reads.
            if (self.wake.wait_until(lock, limit) == std::cv_status::timeout && !sm->replied) {
                timedOut = true;
                return 0;
            }
        }
    }
    return sm->result;
}

bool TakePosted(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG& out) {
    std::lock_guard lock(q.mutex);
    // A posted WM_QUIT (PostThreadMessage, PostMessage) is taken in its turn like any posted message.
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!Matches(*it, filter, min, max)) continue;
        out = *it;
        if (remove) q.posted.erase(it);
        return true;
    }
    if (q.quit && q.posted.empty()) {
        out = MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0, GetTickCount(), {}};
        GetCursorPos(&out.pt);
        if (remove) q.quit = false;
        return true;
    }
    return false;
}

// Input: messages are cooked from raw events only when the thread reads them (see Retrieve), as
// hit-testing, activation and the cursor depend on the state at that moment.
bool TakeInput(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG& out) {
    for (auto it = q.input.begin(); it != q.input.end(); ++it) {
        if (!Matches(*it, filter, min, max)) continue;
        out = *it;
        const bool isKey = out.message >= WM_KEYFIRST && out.message <= WM_KEYLAST;
        const bool isMouse = (out.message >= WM_MOUSEFIRST && out.message <= WM_MOUSELAST) ||
                             (out.message >= WM_NCMOUSEMOVE && out.message <= WM_NCMBUTTONDBLCLK);
        const int code = remove ? HC_ACTION : HC_NOREMOVE;
        LRESULT eaten = 0;
        if (isKey && HasHooks(WH_KEYBOARD)) {
            eaten = CallHooks(WH_KEYBOARD, code, out.wParam, out.lParam);
        } else if (isMouse && HasHooks(WH_MOUSE)) {
            MOUSEHOOKSTRUCT mh{out.pt, out.hwnd, UINT(HTCLIENT), 0};
            eaten = CallHooks(WH_MOUSE, code, out.message, reinterpret_cast<LPARAM>(&mh));
        }
        if (remove || eaten) {
            // The hook may have run anything: find the message again before removing it.
            for (auto again = q.input.begin(); again != q.input.end(); ++again)
                if (again->message == out.message && again->hwnd == out.hwnd && again->time == out.time &&
                    again->lParam == out.lParam && again->wParam == out.wParam) {
                    q.input.erase(again);
                    break;
                }
            UpdateKeyStateFromMessage(q, out);
        }
        if (eaten) return TakeInput(q, filter, min, max, remove, out);
        return true;
    }
    return false;
}

bool TakePaint(ThreadQueue& q, HWND filter, UINT min, UINT max, MSG& out) {
    if (!InRange(WM_PAINT, min, max)) return false;
    HWND target = nullptr;
    if (!FindWindowToPaint(q, filter, target)) return false;
    out = MakeMsg(target, WM_PAINT, 0, 0);
    return true;
}

bool Retrieve(ThreadQueue& q, MSG& out, HWND filter, UINT min, UINT max, UINT flags) {
    const bool remove = (flags & PM_REMOVE) != 0;
    UpdateCaretBlink();
    bool found = false;
    for (;;) {
        ProcessIncomingSends(q);
        if (TakePosted(q, filter, min, max, remove, out) || TakeInput(q, filter, min, max, remove, out)) {
            found = true;
            break;
        }
        // Cooking raw input may post messages (WM_MOUSELEAVE) that go before the input it made.
        if (!CookNextInput(q)) break;
    }
    if (!found) {
        ProcessIncomingSends(q);
        found = TakePaint(q, filter, min, max, out) ||
                TakeDueTimer(q, filter, min, max, remove, out);
    }
    if (!found) return false;
    q.current = out;
    if (HasHooks(WH_GETMESSAGE))
        CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&out));
    return true;
}

// Blocks like WaitOnClock, on the queue's condition; while the thread has a wait source, in poll() on the
// source's descriptor and the queue's wake descriptor instead, handing the source its turn before each block.
template <class Pred>
bool WaitQueue(ThreadQueue& q, std::unique_lock<std::mutex>& lock, ULONGLONG deadline, Pred woken) {
    for (;;) {
        MessageWaitSource* const source = q.source;
        if (!source) return WaitOnClock(q.wake, lock, deadline, woken);
        if (woken()) return true;
        const ULONGLONG now = ClockNow();
        if (deadline != ULLONG_MAX && now >= deadline) return false;
        if (deadline != ULLONG_MAX && IsVirtualClock()) {
            JumpClockTo(deadline);
            continue;
        }
        lock.unlock();
        source->Dispatch();
        lock.lock();
        if (woken() || q.source != source) continue;
        pollfd fds[2] = {{source->Descriptor(), POLLIN, 0}, {q.wakeFd.Get(), POLLIN, 0}};
        const int timeout = deadline == ULLONG_MAX ? -1 : int(std::min<ULONGLONG>(deadline - now, INT_MAX));
        q.polling = true;
        lock.unlock();
        if (::poll(fds, 2, timeout) > 0 && (fds[1].revents & POLLIN)) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(fds[1].fd, &count, sizeof count);
        }
        lock.lock();
        q.polling = false;
    }
}

// Whether anything the mask asks for is waiting. Owner thread only.
bool AnythingPending(ThreadQueue& q, UINT mask) {
    {
        std::lock_guard lock(q.mutex);
        if ((mask & QS_SENDMESSAGE) && !q.incoming.empty()) return true;
        if ((mask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) && (!q.posted.empty() || q.quit)) return true;
    }
    if ((mask & QS_INPUT) && (!q.input.empty() || HasRawInputFor(q.threadId))) return true;
    HWND dummy = nullptr;
    if ((mask & QS_PAINT) && FindWindowToPaint(q, nullptr, dummy)) return true;
    ULONGLONG due = 0;
    if ((mask & QS_TIMER) && NextTimerDue(q, due) && due <= ClockNow()) return true;
    return false;
}

// Waits until something may have arrived or the deadline passes (ULLONG_MAX: none). Due timers count as a
// deadline. Returns false on timeout.
bool WaitForWork(ThreadQueue& q, UINT mask, ULONGLONG deadline) {
    std::unique_lock lock(q.mutex);
    const unsigned seen = q.wakeCount;
    lock.unlock();
    if (AnythingPending(q, mask)) return true;
    ULONGLONG due = 0;
    const bool timer = (mask & QS_TIMER) && NextTimerDue(q, due);
    const ULONGLONG limit = timer ? std::min(deadline, due) : deadline;
    lock.lock();
    const bool woken = WaitQueue(q, lock, limit, [&] { return q.wakeCount != seen; });
    return woken || (timer && due <= deadline);
}

unsigned WakeCount(ThreadQueue& q) {
    std::lock_guard lock(q.mutex);
    return q.wakeCount;
}

// GetMessage's wait: until something new arrives (`seen` is the wake count from before the last look at
// the queue) or a timer that the filter takes falls due. Messages already waiting that the filter does not
// take do not wake it, so a filtered GetMessage sleeps instead of spinning on them.
void WaitForNew(ThreadQueue& q, unsigned seen, HWND filter, UINT min, UINT max) {
    ULONGLONG deadline = ULLONG_MAX;
    const ULONGLONG now = ClockNow();
    for (const Timer& t : q.timers)
        if (t.due > now && t.due < deadline && InRange(t.message, min, max) && MatchesWindow(t.hwnd, filter))
            deadline = t.due;
    std::unique_lock lock(q.mutex);
    WaitQueue(q, lock, deadline, [&] { return q.wakeCount != seen; });
}

// Top-level windows of every thread, for HWND_BROADCAST (message-only windows are not among them).
std::vector<HWND> TopLevelHandles() {
    std::lock_guard lock(WmLock());
    std::vector<HWND> tops;
    for (const Window* t = Desktop()->firstChild; t; t = t->next)
        if (!t->messageOnly) tops.push_back(t->handle);
    return tops;
}

}  // namespace

bool MessageInRange(UINT msg, UINT min, UINT max) { return InRange(msg, min, max); }

DWORD CurrentThreadIdFast() { return ThisThreadId(); }

std::shared_ptr<ThreadQueue> CurrentQueuePtr() {
    if (!t_queue.queue) {
        t_queue.queue = std::make_shared<ThreadQueue>(CurrentThreadIdFast());
        std::lock_guard lock(WmLock());
        Registry()[t_queue.queue->threadId] = t_queue.queue;
    }
    return t_queue.queue;
}

ThreadQueue& CurrentQueue() {
    if (!t_queue.queue) CurrentQueuePtr();
    return *t_queue.queue;
}

void EndThreadQueue(const std::shared_ptr<ThreadQueue>& queue) {
    std::deque<std::shared_ptr<SentMessage>> waiting;
    {
        std::lock_guard lock(queue->mutex);
        queue->ended = true;
        queue->posted.clear();
        waiting.swap(queue->incoming);
    }
    for (auto& sm : waiting) Reply(*sm, 0);
    DestroyWindowsOfEndedThread(queue->threadId);
    ForgetForegroundThread(queue->threadId);
    g_installedHooks -= int(queue->hooks.size());
    queue->hooks.clear();
    queue->timers.clear();
    std::lock_guard lock(WmLock());
    Registry().erase(queue->threadId);
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
    std::lock_guard lock(WmLock());
    const auto it = Registry().find(threadId);
    return it == Registry().end() ? nullptr : it->second.lock();
}

void Signal(ThreadQueue& queue) {
    ++queue.wakeCount;
    queue.wake.notify_all();
    // Only a thread blocked in poll() needs the descriptor; posts to a busy thread cost no system call.
    if (queue.polling && queue.wakeFd) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(queue.wakeFd.Get(), &one, sizeof one);
    }
}

void SetMessageWaitSource(MessageWaitSource* source) {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard lock(q.mutex);
    if (source && !q.wakeFd) q.wakeFd.Reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    q.source = source;
}

void WakeQueue(ThreadQueue& queue) {
    std::lock_guard lock(queue.mutex);
    Signal(queue);
}

void WakeAllQueues() {
    std::vector<std::shared_ptr<ThreadQueue>> queues;
    {
        std::lock_guard lock(WmLock());
        for (auto& [id, weak] : Registry())
            if (auto q = weak.lock()) queues.push_back(std::move(q));
    }
    for (auto& q : queues) WakeQueue(*q);
}

bool PostToQueue(ThreadQueue& queue, const MSG& msg) {
    std::lock_guard lock(queue.mutex);
    if (queue.ended || queue.posted.size() >= PostedMessageLimit) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    queue.posted.push_back(msg);
    Signal(queue);
    return true;
}

void ProcessIncomingSends(ThreadQueue& q) {
    for (;;) {
        std::shared_ptr<SentMessage> sm;
        {
            std::lock_guard lock(q.mutex);
            if (q.incoming.empty()) return;
            sm = q.incoming.front();
            q.incoming.pop_front();
        }
        Deliver(q, sm);
    }
}

LRESULT CallWindowProcedure(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = w->handle;
    const WNDPROC proc = w->proc;
    if (AnyHooks() && HasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT cwp{lParam, wParam, msg, hwnd};
        CallHooks(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&cwp));
        if (!Live(hwnd)) return 0;
    }
    return CallWithNarrowMessage(proc, hwnd, msg, wParam, lParam);
}

void ResetQueue(ThreadQueue& q) {
    {
        std::lock_guard lock(q.mutex);
        q.posted.clear();
        for (auto& sm : q.incoming) Reply(*sm, 0);
        q.incoming.clear();
        q.quit = false;
        q.quitCode = 0;
    }
    q.input.clear();
    q.timers.clear();
    q.focus = q.active = q.capture = nullptr;
    q.current = MSG{};
    q.keys.fill(0);
}

}  // namespace kxp

using namespace kxp;

DWORD GetCurrentThreadId() { return CurrentThreadIdFast(); }

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWithNarrowMessage(proc, hwnd, msg, wParam, lParam);  // a W procedure gets UTF-16 text
}

namespace {

// Whether the calling thread may use the window's record directly: it owns the window (only the owner
// frees it), or the window is the desktop, which is never freed. Reads only the handle table.
bool OwnedHere(HWND hwnd) {
    const auto owner = WindowTable().Owner(reinterpret_cast<std::uintptr_t>(hwnd));
    return owner == CurrentThreadIdFast() || (owner == 0 && hwnd == DesktopHandle());
}

}  // namespace

namespace kxp {

bool OwnedByCaller(HWND hwnd) { return OwnedHere(hwnd); }

namespace {

void ReportToStandardError(const char* call, HWND hwnd) {
    std::fprintf(stderr, "kx platform: %s called from thread %u for window %p of thread %u\n", call,
                 unsigned(CurrentThreadIdFast()), static_cast<void*>(hwnd),
                 unsigned(WindowTable().Owner(reinterpret_cast<std::uintptr_t>(hwnd))));
}

std::atomic<ThreadMisuseReporter> g_misuseReporter{&ReportToStandardError};

}  // namespace

ThreadMisuseReporter SetThreadMisuseReporter(ThreadMisuseReporter reporter) {
    return g_misuseReporter.exchange(reporter ? reporter : &ReportToStandardError);
}

bool ReportForeignThread(const char* call, HWND hwnd) {
    if (!Live(hwnd) || OwnedHere(hwnd)) return false;
#ifndef NDEBUG
    g_misuseReporter.load()(call, hwnd);
#endif
    return true;
}

LRESULT CallOnOwnerThread(HWND hwnd, std::function<LRESULT()> call) {
    if (OwnedHere(hwnd)) return call();
    bool timedOut = false;
    return SendToOtherThread(hwnd, WM_NULL, 0, 0, ULLONG_MAX, timedOut, std::move(call));
}

}  // namespace kxp

namespace {

// Everything but a plain call on the window's own thread: hooks, W procedures, other threads, broadcasts
// and bad handles. Out of line, so that the fast path needs no stack frame of its own.
[[gnu::noinline]] LRESULT SendMessageSlowly(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The fast path compares owners with t_threadId, so the thread gets its id before the fast path opens.
    ThisThreadId();
    t_windowTable = &WindowTable();
    if (OwnedHere(hwnd)) {
        if (Window* w = Live(hwnd)) return CallWindowProcedure(w, msg, wParam, lParam);
    }
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : TopLevelHandles()) SendMessageA(top, msg, wParam, lParam);
        return 0;
    }
    if (!Live(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    bool timedOut = false;
    return SendToOtherThread(hwnd, msg, wParam, lParam, ULLONG_MAX, timedOut);
}

}  // namespace

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The common case costs one table lookup, a thread-id comparison and two flag tests before a tail
    // call of the procedure, and calls nothing else, so that it needs no stack frame: the table comes
    // from the thread's copy of its address (set by the first slow send) rather than from WindowTable(),
    // whose first-use construction would be inlined here. Reading the owner after the lookup is safe: a
    // window of this thread cannot be freed by another one meanwhile.
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    if (const HandleTable<Window>* table = t_windowTable) [[likely]] {
        if (Window* w = table->Get(value); w && table->OwnerOfLive(value) == t_threadId && !AnyHooks() &&
                                          !AnyWideProcedures()) [[likely]]
            return w->proc(hwnd, msg, wParam, lParam);
    }
    return SendMessageSlowly(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageTimeoutA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeout, DWORD_PTR* result) {
    if (!Checked(hwnd)) return 0;
    LRESULT r = 0;
    if (OwnedHere(hwnd)) {
        r = CallWindowProcedure(Live(hwnd), msg, wParam, lParam);
    } else {
        bool timedOut = false;
        r = SendToOtherThread(hwnd, msg, wParam, lParam, timeout, timedOut);
        if (timedOut) {
            SetLastError(ERROR_TIMEOUT);
            return 0;
        }
    }
    if (result) *result = DWORD_PTR(r);
    return 1;
}

BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Checked(hwnd)) return FALSE;
    if (OwnedHere(hwnd)) {
        CallWindowProcedure(Live(hwnd), msg, wParam, lParam);
        return TRUE;
    }
    std::shared_ptr<ThreadQueue> target;
    {
        std::lock_guard lock(WmLock());
        if (Window* w = Live(hwnd)) target = w->queue;
    }
    if (!target) return FALSE;
    auto sm = std::make_shared<SentMessage>();
    *sm = SentMessage{hwnd, msg, wParam, lParam, 0, false, true, nullptr, {}};
    std::lock_guard lock(target->mutex);
    if (target->ended) return FALSE;
    target->incoming.push_back(std::move(sm));
    Signal(*target);
    return TRUE;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) return PostThreadMessageA(GetCurrentThreadId(), msg, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : TopLevelHandles()) PostMessageA(top, msg, wParam, lParam);
        return TRUE;
    }
    std::shared_ptr<ThreadQueue> queue;
    {
        // Another thread may be destroying the window: take its queue under the lock.
        std::lock_guard lock(WmLock());
        Window* w = Live(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        queue = w->queue;
    }
    if (!queue) return FALSE;  // the desktop has no queue
    return PostToQueue(*queue, MakeMsg(hwnd, msg, wParam, lParam)) ? TRUE : FALSE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<ThreadQueue> queue =
        threadId == CurrentThreadIdFast() ? CurrentQueuePtr() : QueueOfThread(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_PARAMETER);  // ERROR_INVALID_THREAD_ID on the original platform
        return FALSE;
    }
    return PostToQueue(*queue, MakeMsg(nullptr, msg, wParam, lParam)) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard lock(q.mutex);
    q.quit = true;
    q.quitCode = exitCode;
    Signal(q);
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !Live(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    ThreadQueue& q = CurrentQueue();
    if (Retrieve(q, *msg, hwnd, filterMin, filterMax, removeFlags)) return TRUE;
    // Nothing queued: what the wait source has ready may make something.
    if (!q.source) return FALSE;
    q.source->Dispatch();
    return Retrieve(q, *msg, hwnd, filterMin, filterMax, removeFlags) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return -1;
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !Live(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    ThreadQueue& q = CurrentQueue();
    for (;;) {
        const unsigned seen = WakeCount(q);
        if (Retrieve(q, *msg, hwnd, filterMin, filterMax, PM_REMOVE)) break;
        WaitForNew(q, seen, hwnd, filterMin, filterMax);
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    WaitForWork(CurrentQueue(), QS_ALLINPUT, ULLONG_MAX);
    return TRUE;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE*, DWORD milliseconds, DWORD wakeMask, DWORD) {
    // There are no kernel objects to wait for: only the queue counts.
    if (count != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    ThreadQueue& q = CurrentQueue();
    ProcessIncomingSends(q);
    if (AnythingPending(q, wakeMask)) return WAIT_OBJECT_0;
    if (milliseconds == 0) return WAIT_TIMEOUT;
    const ULONGLONG deadline = milliseconds == INFINITE ? ULLONG_MAX : ClockNow() + milliseconds;
    for (;;) {
        WaitForWork(q, wakeMask, deadline);
        ProcessIncomingSends(q);
        if (AnythingPending(q, wakeMask)) return WAIT_OBJECT_0;
        if (ClockNow() >= deadline) return WAIT_TIMEOUT;
    }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL, DWORD milliseconds, DWORD wakeMask) {
    return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, 0);
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a TIMERPROC that belongs to a live timer is called: a posted WM_TIMER cannot make this thread
        // jump to an arbitrary address.
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        for (const Timer& t : CurrentQueue().timers)
            if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc) {
                proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
                return 0;
            }
        return 0;
    }
    if (!msg->hwnd) return 0;
    if (!Checked(msg->hwnd)) return 0;
    if (ReportForeignThread("DispatchMessage", msg->hwnd)) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    return CallWindowProcedure(Live(msg->hwnd), msg->message, msg->wParam, msg->lParam);
}

DWORD GetQueueStatus(UINT flags) {
    ThreadQueue& q = CurrentQueue();
    UINT status = 0;
    {
        std::lock_guard lock(q.mutex);
        if (!q.incoming.empty()) status |= QS_SENDMESSAGE;
        if (!q.posted.empty() || q.quit) status |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    }
    for (const MSG& m : q.input) {
        if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) status |= QS_KEY;
        else if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) status |= QS_MOUSEMOVE;
        else status |= QS_MOUSEBUTTON;
    }
    if (HasRawInputFor(q.threadId)) status |= QS_INPUT;
    HWND dummy = nullptr;
    if (FindWindowToPaint(q, nullptr, dummy)) status |= QS_PAINT;
    ULONGLONG due = 0;
    if (NextTimerDue(q, due) && due <= ClockNow()) status |= QS_TIMER;
    status &= flags;
    // The low word reports what arrived since the last call on the original platform; here it reports what
    // is waiting, which is what callers test.
    return (DWORD(status) << 16) | status;
}

BOOL GetInputState() {
    ThreadQueue& q = CurrentQueue();
    return !q.input.empty() || HasRawInputFor(q.threadId);
}

BOOL InSendMessage() { return CurrentQueue().receiving.empty() ? FALSE : TRUE; }

DWORD InSendMessageEx(LPVOID) {
    ThreadQueue& q = CurrentQueue();
    if (q.receiving.empty()) return ISMEX_NOSEND;
    const SentMessage& sm = *q.receiving.back();
    return (sm.notify ? ISMEX_NOTIFY : ISMEX_SEND) | (sm.replied ? ISMEX_REPLIED : 0);
}

BOOL ReplyMessage(LRESULT result) {
    ThreadQueue& q = CurrentQueue();
    if (q.receiving.empty() || q.receiving.back()->replied) return FALSE;
    Reply(*q.receiving.back(), result);
    return TRUE;
}

DWORD GetMessageTime() { return CurrentQueue().current.time; }

DWORD GetMessagePos() {
    const POINT& p = CurrentQueue().current.pt;
    return DWORD(MAKELONG(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
}

LPARAM GetMessageExtraInfo() { return 0; }
