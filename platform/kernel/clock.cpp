// The clock: real (steady time since the process started) or virtual (moved by AdvanceTime and by idle
// waits). The time-of-day calls add the clock to a start date.

#include "platform/kernel/clock.h"
#include "platform/windows/user.h"
#include "platform/windows/clock_internal.h"
#include "platform/windows/message_queue.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace kxp {
namespace {

using Steady = std::chrono::steady_clock;

// realStart and wallStart are taken once, when State() first builds the object. All real-time
// readings are measured from that moment.
struct ClockState {
    std::atomic<bool> isVirtual{false};
    std::atomic<ULONGLONG> virtualNow{0};
    const Steady::time_point realStart = Steady::now();
    const std::time_t wallStart = std::time(nullptr);
};

// A function-local static is built on first use, and C++ makes that first construction safe across
// threads.
ClockState& State() {
    static ClockState state;
    return state;
}

// 2020-01-01 00:00:00 UTC: the date virtual time starts from.
inline constexpr std::time_t VirtualEpoch = 1577836800;

void FillSystemTime(std::time_t seconds, WORD milliseconds, bool local, SYSTEMTIME* st) {
    std::tm tm{};
    // In virtual time, local time also uses gmtime, so GetLocalTime and GetSystemTime agree and do
    // not depend on the host's time zone.
    if (local && !IsVirtualClock()) localtime_r(&seconds, &tm);
    else gmtime_r(&seconds, &tm);
    st->wYear = WORD(tm.tm_year + 1900);
    st->wMonth = WORD(tm.tm_mon + 1);
    st->wDayOfWeek = WORD(tm.tm_wday);
    st->wDay = WORD(tm.tm_mday);
    st->wHour = WORD(tm.tm_hour);
    st->wMinute = WORD(tm.tm_min);
    st->wSecond = WORD(tm.tm_sec);
    st->wMilliseconds = milliseconds;
}

void Now(bool local, SYSTEMTIME* st) {
    if (!st) return;
    ClockState& s = State();
    const ULONGLONG ms = ClockNow();
    const std::time_t base = s.isVirtual ? VirtualEpoch : s.wallStart;
    // Example: with virtual time at 90,061,500 ms, the result is VirtualEpoch + 90,061 s with 500
    // ms, that is 1 day, 1 h, 1 min and 1 s after the epoch.
    FillSystemTime(base + std::time_t(ms / 1000), WORD(ms % 1000), local, st);
}

}  // namespace

void UseRealClock() {
    State().isVirtual = false;
    WakeAllQueues();
}

void UseVirtualClock(ULONGLONG startMs) {
    // The virtual value is stored before the flag, so a reader that sees the flag set also sees
    // the new start value.
    State().virtualNow = startMs;
    State().isVirtual = true;
    WakeAllQueues();
}

bool IsVirtualClock() { return State().isVirtual; }

ULONGLONG ClockNow() {
    ClockState& s = State();
    if (s.isVirtual) return s.virtualNow.load();
    return ULONGLONG(std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - s.realStart).count());
}

void JumpClockTo(ULONGLONG ms) {
    ClockState& s = State();
    if (!s.isVirtual) return;
    ULONGLONG now = s.virtualNow.load();
    // Moves forward only: on a failed exchange `now` reloads, and the loop stops once another
    // thread has reached `ms`. Sleep(0) leaves the clock as it is.
    while (now < ms && !s.virtualNow.compare_exchange_weak(now, ms)) {
    }
}

void AdvanceTime(DWORD milliseconds) {
    ClockState& s = State();
    if (!s.isVirtual) return;
    s.virtualNow += milliseconds;
    WakeAllQueues();
}

}  // namespace kxp

using namespace kxp;

ULONGLONG GetTickCount64() { return ClockNow(); }
// Keeps the low 32 bits, so these wrap back to 0 after 2^32 ms.
DWORD GetTickCount() { return DWORD(ClockNow()); }
DWORD timeGetTime() { return DWORD(ClockNow()); }

// The counter runs at 10 MHz; in virtual time it is the clock's milliseconds times 10,000.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) return FALSE;
    frequency->QuadPart = 10'000'000;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter) {
    if (!counter) return FALSE;
    ClockState& s = State();
    if (s.isVirtual) {
        // Ticks of 100 ns: 10,000 per millisecond. For example, 1.5 ms in real time is 1,500,000
        // ns / 100 = 15,000 ticks, the same scale as virtual time.
        counter->QuadPart = LONGLONG(s.virtualNow.load()) * 10'000;
    } else {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - s.realStart).count();
        counter->QuadPart = LONGLONG(ns / 100);
    }
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (IsVirtualClock()) {
        // Sleeping in virtual time passes that time at once.
        JumpClockTo(ClockNow() + milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GetLocalTime(SYSTEMTIME* time) { Now(true, time); }
void GetSystemTime(SYSTEMTIME* time) { Now(false, time); }
