// Timers: a window timer is keyed by its window and identifier (setting it again replaces it), a thread
// timer gets a fresh identifier. A due timer yields one WM_TIMER at a time, at the lowest priority, and is
// due again one interval after that message was taken from the queue.

#include "platform/kernel/clock.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <atomic>

namespace kxp {
namespace {

inline constexpr UINT MinimumInterval = 10;         // USER_TIMER_MINIMUM
inline constexpr UINT MaximumInterval = 0x7FFFFFFF; // USER_TIMER_MAXIMUM
std::atomic<UINT_PTR> g_nextThreadTimerId{0x7FFF0000};  // thread timer ids, well above any window timer id in use

bool MatchesWindow(const Timer& t, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return t.hwnd == nullptr;
    if (t.hwnd == filter) return true;
    const Window* f = Live(filter);
    const Window* w = Live(t.hwnd);
    return f && w && IsDescendant(f, w);
}

}  // namespace

void KillWindowTimers(HWND hwnd) {
    const Window* w = Live(hwnd);
    if (!w || !w->queue) return;
    std::erase_if(w->queue->timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

bool TakeDueTimer(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG& out) {
    DropEndedHoverDeadlines(q);
    const ULONGLONG now = ClockNow();
    Timer* best = nullptr;
    for (Timer& t : q.timers)
        if (t.due <= now && MatchesWindow(t, filter) && MessageInRange(t.message, min, max) && (!best || t.due < best->due))
            best = &t;
    if (!best) return false;
    if (best->message != WM_TIMER) {
        const HWND hwnd = best->hwnd;
        const UINT message = best->message;
        if (remove) q.timers.erase(q.timers.begin() + (best - q.timers.data()));
        out = HoverMessage(hwnd, message);
        return true;
    }
    out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), DWORD(now), {}};
    GetCursorPos(&out.pt);
    if (remove) best->due = now + best->interval;
    return true;
}

bool NextTimerDue(const ThreadQueue& q, ULONGLONG& due) {
    bool any = false;
    for (const Timer& t : q.timers)
        if ((!any || t.due < due) && !IsEndedHoverDeadline(t)) {
            due = t.due;
            any = true;
        }
    return any;
}

}  // namespace kxp

using namespace kxp;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    ThreadQueue* q = &CurrentQueue();
    if (hwnd) {
        Window* w = Checked(hwnd);
        if (!w) return 0;
        if (ReportForeignThread("SetTimer", hwnd)) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return 0;
        }
    }
    const UINT interval = std::clamp(elapse, MinimumInterval, MaximumInterval);
    if (hwnd || id) {
        // Same window (or thread timer) and identifier: the timer is replaced and starts over.
        for (Timer& t : q->timers)
            if (t.hwnd == hwnd && t.id == id && t.message == WM_TIMER) {
                t.interval = interval;
                t.proc = proc;
                t.due = ClockNow() + interval;
                return hwnd ? (id ? id : 1) : id;
            }
    }
    if (!hwnd && !id) id = ++g_nextThreadTimerId;
    q->timers.push_back(Timer{hwnd, id, interval, ClockNow() + interval, proc, WM_TIMER});
    WakeQueue(*q);
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    ReportForeignThread("KillTimer", hwnd);  // another thread's timers are not in this thread's queue
    ThreadQueue& q = CurrentQueue();
    const auto before = q.timers.size();
    std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.message == WM_TIMER; });
    if (q.timers.size() == before) return FALSE;
    // A WM_TIMER already waiting in the posted list would be stale: none is, timers are made on reading.
    return TRUE;
}
