// Timers on the virtual clock.

#include "tests/platform/wm_fixture.h"

namespace kxtest {
namespace {

class Timers : public WmTest {};

// Shared counter of WM_TIMER calls into CountingProc; each test that reads it sets it to 0 first.
int g_fired = 0;
void CountingProc(HWND, UINT msg, UINT_PTR, DWORD) {
    if (msg == WM_TIMER) ++g_fired;
}

TEST_F(Timers, HundredMillisecondTimerFiresTenTimesInAVirtualSecondAtOnce) {
    g_fired = 0;
    const UINT_PTR id = SetTimer(nullptr, 0, 100, &CountingProc);
    ASSERT_NE(id, 0u);
    MSG msg;
    std::vector<DWORD> times;
    // GetMessage does not wait in real time: the expected stamps 100, 200 … 1000 show it moves the
    // virtual clock to each deadline. DispatchMessage is what raises g_fired, so the loop ends
    // only through it.
    while (g_fired < 10 && GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_TIMER) times.push_back(GetTickCount());
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(g_fired, 10);
    ASSERT_EQ(times.size(), 10u);
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], DWORD(100 * (i + 1)));
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Timers, ElapsedTimersCoalesceIntoOneMessage) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    SetTimer(a, 7, 100, nullptr);
    // Ten intervals pass here, yet only one WM_TIMER is queued for them.
    kxp::AdvanceTime(1000);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // due again only one interval later
    kxp::AdvanceTime(100);
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Timers, SettingAgainReplacesAndKillStops) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    EXPECT_EQ(SetTimer(a, 3, 100, nullptr), 3u);
    kxp::AdvanceTime(90);
    // 90 ms into the old 100 ms interval, the timer restarts at 500 ms. The next 100 ms (190 in
    // all) find nothing, and 400 more (500 since the restart) make it due.
    EXPECT_EQ(SetTimer(a, 3, 500, nullptr), 3u);  // starts over with the new interval
    kxp::AdvanceTime(100);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    kxp::AdvanceTime(400);
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_TRUE(KillTimer(a, 3));
    // Killing the timer also drops its pending WM_TIMER.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_FALSE(KillTimer(a, 3));
}

TEST_F(Timers, DestroyingTheWindowKillsItsTimers) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    SetTimer(a, 1, 10, nullptr);
    DestroyWindow(a);
    kxp::AdvanceTime(100);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Timers, ForgedTimerMessageDoesNotCallItsProcedure) {
    g_fired = 0;
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    Rec().Watch({WM_TIMER});
    // lParam names CountingProc, but timer 99 does not exist yet, so dispatch must not call it.
    // Once SetTimer makes timer 99 with that procedure, the same message calls it once.
    MSG forged{a, WM_TIMER, 99, reinterpret_cast<LPARAM>(&CountingProc), 0, {}};
    DispatchMessageA(&forged);
    EXPECT_EQ(g_fired, 0);
    SetTimer(a, 99, 10, &CountingProc);
    DispatchMessageA(&forged);
    EXPECT_EQ(g_fired, 1);
    EXPECT_EQ(Rec().Take(), "");  // a timer with a procedure does not reach the window procedure
}

TEST_F(Timers, SleepAndClockCallsFollowVirtualTime) {
    Sleep(250);
    EXPECT_EQ(GetTickCount(), 250u);
    EXPECT_EQ(timeGetTime(), 250u);
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    // Counts divided by counts per millisecond give the 250 ms slept.
    EXPECT_EQ(c.QuadPart / (f.QuadPart / 1000), 250);
    SYSTEMTIME st{};
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2020);
    EXPECT_EQ(st.wMilliseconds, 250);
}

}  // namespace
}  // namespace kxtest
