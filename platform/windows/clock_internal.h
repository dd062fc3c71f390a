#pragma once
// The clock as the message queues use it while waiting.

#include "platform/kernel/clock.h"
#include "platform/kernel/win32_types.h"

#include <chrono>
#include <climits>

#include <condition_variable>
#include <mutex>

namespace kxp {

// Moves virtual time forward to `ms` (never backward); no effect on the real clock.
void JumpClockTo(ULONGLONG ms);

// Blocks on `cv` until `woken()` holds or the clock reaches `deadline` (ULLONG_MAX: no deadline). With the
// virtual clock a deadline is reached at once by jumping the clock to it: the waiting thread has nothing to
// do before then. Returns false when the deadline passed.
template <class Pred>
bool WaitOnClock(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, ULONGLONG deadline, Pred woken) {
    for (;;) {
        if (woken()) return true;
        const ULONGLONG now = ClockNow();
        if (deadline != ULLONG_MAX && now >= deadline) return false;
        if (deadline == ULLONG_MAX) {
            cv.wait(lock);
        } else if (IsVirtualClock()) {
            JumpClockTo(deadline);
        } else {
            cv.wait_for(lock, std::chrono::milliseconds(deadline - now));
        }
    }
}

}  // namespace kxp
