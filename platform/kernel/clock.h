#pragma once
// The clock behind GetTickCount, timeGetTime, GetMessageTime, QueryPerformanceCounter, Sleep, GetLocalTime and
// the timers. It is real by default. A virtual clock stands still until a test advances it, or until a
// thread waits with nothing to do: the wait then jumps the clock to the next due timer or timeout at once,
// like a discrete-event simulator, so timer-heavy code runs instantly and exactly.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

#include "platform/kernel/win32_types.h"

namespace kxp {

void UseRealClock();
// Switches to virtual time starting at `startMs` milliseconds (GetTickCount's value); the wall-clock date
// that GetLocalTime reports then starts at 2020-01-01 00:00:00.
void UseVirtualClock(ULONGLONG startMs = 0);
bool IsVirtualClock();
// Moves virtual time forward and wakes every waiting thread; no effect on the real clock.
void AdvanceTime(DWORD milliseconds);
// Milliseconds since the clock's start, the value GetTickCount64 returns.
ULONGLONG ClockNow();

}  // namespace kxp

#endif  // __cplusplus
