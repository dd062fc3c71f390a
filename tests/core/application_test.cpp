// The application's loop: idle after batches, the main-loop timer on virtual time, late tasks, WM_QUIT
// through nested modal loops, modal runs that disable and re-enable windows, and thread commands.

#include "core_fixture.h"

#include "base/pending_events.h"
#include "events/exceptions.h"
#include "events/response_table.h"

#include <thread>

using kxtest::CoreTest;

namespace {

// Handles whatever is waiting (a visible window's first paint among it).
void Drain()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class TCountingApp : public TApplication {
public:
    TCountingApp() : TApplication("Loop") {}
    bool OnIdle() override
    {
        ++idles;
        return TApplication::OnIdle();
    }
    int OnMainLoopTimer(bool expired) override
    {
        if (!expired) return timerInterval;
        ++expirations;
        if (expirations == stopAfter) BreakMessageLoop(42);
        return timerInterval;
    }
    int idles = 0, expirations = 0, stopAfter = -1, timerInterval = -1;
};

class LoopTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        app.reset();
        auto counting = std::make_unique<TCountingApp>();
        loop = counting.get();
        app = std::move(counting);
        window = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "W");
    }
    void TearDown() override
    {
        delete window;
        CoreTest::TearDown();
    }
    TCountingApp* loop = nullptr;
    TWindow* window = nullptr;
};

TEST_F(LoopTest, IdleRunsOnceAfterABatchButNotAfterTimerAndPaintOnly)
{
    struct Case {
        std::vector<UINT> messages;
        int idles;
    };
    for (const Case& c : {Case{{WM_USER, WM_USER, WM_USER}, 1}, Case{{WM_TIMER, WM_PAINT}, 0},
                          Case{{TMsgThread::WM_REQUESTIDLE}, 1}}) {
        Drain();
        loop->idles = 0;
        for (UINT m : c.messages) PostMessageA(m == TMsgThread::WM_REQUESTIDLE ? nullptr : window->Handle, m, 0, 0);
        PostQuitMessage(7);
        EXPECT_EQ(loop->MessageLoop(), 7);
        EXPECT_EQ(loop->idles, c.idles) << c.messages.front();
    }
}

TEST_F(LoopTest, TheMainLoopTimerRunsOnVirtualTime)
{
    loop->timerInterval = 100;
    loop->stopAfter = 5;
    PostMessageA(window->Handle, WM_USER, 0, 0);  // the loop starts its timer with the first message
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(loop->MessageLoop(), 42);
    EXPECT_EQ(loop->expirations, 5);
    EXPECT_EQ(GetTickCount64() - start, 400u);  // the first expiry comes with the first message
}

std::string lateTrace;
void Late(long a, long b) { lateTrace += std::to_string(a) + "," + std::to_string(b) + " "; }
void EndLoop(long code, long) { TApplication::GetThreadApplication()->BreakMessageLoop(int(code)); }

TEST_F(LoopTest, LateTasksRunInOrderAfterTheBatch)
{
    lateTrace.clear();
    loop->ProgramLateTask(&Late, 1, 2);
    loop->ProgramLateTask(&Late, 3, 4);
    loop->ProgramLateTask(&EndLoop, 9, 0);
    loop->ProgramLateTask(&Late, 5, 6);  // after the break: waits for the next loop
    PostMessageA(window->Handle, WM_USER, 0, 0);
    EXPECT_EQ(loop->MessageLoop(), 9);
    EXPECT_EQ(lateTrace, "1,2 3,4 ");
}

// A window that runs a nested modal loop when asked.
class TNester : public TWindow {
public:
    TNester() : TWindow(static_cast<TWindow*>(nullptr), "Nester") {}
    void EvUser()
    {
        PostQuitMessage(3);
        inner = GetApplication()->BeginModal(nullptr, 0);
    }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TNester>(Message<WM_USER, Crack::None, &TNester::EvUser>);
        return SearchTables<TNester, TWindow>(this, table, info, match);
    }
    int inner = -100;
};

TEST_F(LoopTest, QuitEndsNestedLoopsUnlessBypassed)
{
    auto* nester = MakeTop<TNester>();
    PostMessageA(nester->Handle, WM_USER, 0, 0);
    EXPECT_EQ(loop->MessageLoop(), 3);
    EXPECT_EQ(nester->inner, 3);
    Drain();

    loop->SetBypassQuitMessage(true);
    PostQuitMessage(1);
    loop->ProgramLateTask(&EndLoop, 8, 0);
    EXPECT_EQ(loop->MessageLoop(), 8);  // the quit message was dispatched and ignored
    loop->SetBypassQuitMessage(false);
    delete nester;
}

HWND otherWindow = nullptr;
bool otherEnabledInside = true, otherEnabledAfterEnd = false;
void EndModalAndLook(long code, long)
{
    otherEnabledInside = IsWindowEnabled(otherWindow) != FALSE;
    TApplication::GetThreadApplication()->EndModal(int(code));
    otherEnabledAfterEnd = IsWindowEnabled(otherWindow) != FALSE;
}

TEST_F(LoopTest, ATaskModalRunDisablesTheOtherWindowsUntilEndModal)
{
    auto* other = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Other");
    otherWindow = other->Handle;
    loop->ProgramLateTask(&EndModalAndLook, 5, 0);
    PostMessageA(window->Handle, WM_USER, 0, 0);
    EXPECT_EQ(loop->BeginModal(window, MB_TASKMODAL), 5);
    EXPECT_FALSE(otherEnabledInside);
    EXPECT_TRUE(otherEnabledAfterEnd);
    EXPECT_TRUE(IsWindowEnabled(window->Handle));
    delete other;
}

TWindow* modalWindow = nullptr;
HWND ownerWindow = nullptr;
bool ownerEnabledDuringRun = true;
void DestroyModal(long code, long)
{
    ownerEnabledDuringRun = IsWindowEnabled(ownerWindow) != FALSE;
    modalWindow->Destroy(int(code));
}

TEST_F(LoopTest, ExecuteRunsAWindowModallyUntilItIsDestroyed)
{
    auto* box = new TWindow(static_cast<TWindow*>(nullptr), "Modal");
    box->Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    box->Attr.W = 100, box->Attr.H = 50;
    modalWindow = box;
    ownerWindow = window->Handle;
    loop->ProgramLateTask(&DestroyModal, 7, 0);
    PostMessageA(window->Handle, WM_USER, 0, 0);
    EXPECT_EQ(box->Execute(), 7);
    EXPECT_EQ(box->Handle, nullptr);
    EXPECT_FALSE(box->IsStateFlagSet(wsModal));
    EXPECT_FALSE(ownerEnabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(window->Handle));
    delete box;
}

TEST(ApplicationRun, AThreadCommandToExitClosesTheMainWindowAndEndsTheRun)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TApplication application("Exit");
        PostThreadMessageA(GetCurrentThreadId(), WM_COMMAND, CM_EXIT, 0);
        EXPECT_EQ(application.Run(), 0);
        EXPECT_EQ(application.GetMainWindow(), nullptr);  // closed, condemned and deleted
        EXPECT_FALSE(application.IsRunning());
    }
    kxp::ResetWindowManager();
}

TEST_F(LoopTest, EventsFromOtherThreadsWakeTheSleepingLoop)
{
    Drain();
    // A watchdog on virtual time: a loop that nothing wakes sleeps until it fires.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 60000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });

    // An event queued by a thread that has ended: the queueing itself woke the loop.
    std::thread([] { PostMainThreadPendingEvent([] { PostQuitMessage(5); }); }).join();
    ASSERT_EQ(loop->MessageLoop(), 5);
    Drain();  // the WM_QUIT posted again for enclosing loops

    // A worker that waits for its call to run on the interface thread, while the loop sleeps.
    KillTimer(nullptr, watchdog);
    std::thread::id ranOn;
    bool answered = false;
    std::thread worker([&] {
        answered = ExecuteMainThreadProc([&] {
            ranOn = std::this_thread::get_id();
            PostQuitMessage(6);
        });
    });
    EXPECT_EQ(loop->MessageLoop(), 6);
    worker.join();
    Drain();
    EXPECT_TRUE(answered);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ApplicationRun, TheEndOfTheInterfaceReleasesCallersFromOtherThreads)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    auto application = std::make_unique<TApplication>("Ending");
    application.reset();
    bool answered = true;
    std::thread([&] { answered = ExecuteMainThreadProc([] { ADD_FAILURE() << "no interface thread runs it"; }); }).join();
    EXPECT_FALSE(answered);

    // The next application of the thread takes calls again.
    application = std::make_unique<TApplication>("Again");
    std::thread worker([&] { answered = ExecuteMainThreadProc([] { PostQuitMessage(3); }); });
    EXPECT_EQ(application->MessageLoop(), 3);
    worker.join();
    EXPECT_TRUE(answered);
    application.reset();
    kxp::ResetWindowManager();
}

// An application whose start fails: its main window cannot be made.
class TFailingStartApp : public TApplication {
public:
    TFailingStartApp() : TApplication("Failing") {}
    void InitMainWindow() override { TXTarn::Raise(32762); }  // "No application object"
    int Error(const AException& exception, unsigned, unsigned) override
    {
        reported = exception.what();
        return 0;  // the user goes on
    }
    std::string reported;
};

TEST(ApplicationRun, AStartThatFailsIsReportedAndEndsTheRunWithAFailureCode)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TFailingStartApp application;
        EXPECT_EQ(application.Start(), FailedRunExitCode);
        EXPECT_EQ(application.Run(), FailedRunExitCode);
        EXPECT_NE(application.reported.find("No application object"), std::string::npos) << application.reported;
        EXPECT_FALSE(application.IsRunning());
    }
    kxp::ResetWindowManager();
}

}  // namespace
