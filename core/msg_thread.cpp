/*
 * Runs a thread's message loop: MessageLoop sleeps in WaitForMessage, PumpWaitingMessages hands
 * each waiting message to ProcessMsg, and OnIdle runs after a batch that allows it. breakLoop_ is
 * the shared stop flag. WM_QUIT, BreakMessageLoop or a handler sets it, and it is checked after
 * each message and each late task.
 */
#include "core/msg_thread.h"

#include <limits>
#include <random>

long TMsgThread::s_randomInitValue = 0;

TMsgThread::TMsgThread() : TThread(EOrigin::Current) {}
TMsgThread::~TMsgThread() = default;

bool TMsgThread::CanIdleAfterMessage(MSG& msg)
{
    if (alwaysIdle_) return true;
    switch (msg.message) {
    case WM_PAINT: case WM_SETCURSOR: case WM_NCHITTEST: case WM_TIMER: case 0x0118:  // the caret's blink
        return false;
    default:
        return true;
    }
}

bool TMsgThread::ProcessMsg(MSG& msg)
{
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
    return false;
}

bool TMsgThread::PumpWaitingMessages(TMessageFilter filter, void* data)
{
    bool idle = false;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // minstd_rand never yields 0, so this draw happens only once; a zero message time is
        // replaced by 1 as the seed.
        if (s_randomInitValue == 0) {
            std::minstd_rand generator(msg.time ? msg.time : 1);
            s_randomInitValue = long(generator() & 0x7FFFFFFF);
        }
        // The filter sees each message before the idle-request and quit checks, so it can swallow
        // those too.
        if (filter && filter(msg, data)) continue;
        if (msg.message == WM_REQUESTIDLE) {
            idle = true;
            continue;
        }
        if (msg.message == WM_QUIT && !bypassQuit_) {
            breakLoop_ = true;
            exitCode_ = int(msg.wParam);
            ::PostQuitMessage(exitCode_);  // so that every enclosing loop ends too
            return idle;
        }
        if (CanIdleAfterMessage(msg)) idle = true;
        ProcessMsg(msg);
        if (breakLoop_) return idle;  // a handler ended this loop (EndModal)
    }
    return idle;
}

void TMsgThread::FlushQueue()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_PAINT) break;
}

bool TMsgThread::WaitForMessage(DWORD timeout)
{
    return ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT) != WAIT_TIMEOUT;
}

void TMsgThread::ProgramLateTask(TLateTask::TFunction function, long a, long b)
{
    lateTasks_.Append(new TLateTask(function, a, b));
}

void TMsgThread::RunLateTasks()
{
    while (!breakLoop_) {
        TLateTask* task = lateTasks_.GetFirst();
        if (!task) break;
        // Detaching before the call lets a task program new tasks, which join the list and run in
        // this same pass; the unique_ptr deletes the task even if its function throws.
        lateTasks_.Detach(task);
        const std::unique_ptr<TLateTask> owned(task);
        owned->Function(owned->A, owned->B);
    }
}

void TMsgThread::BreakMessageLoop(int code)
{
    breakLoop_ = true;
    exitCode_ = code;
}

int TMsgThread::MessageLoop()
{
    exitCode_ = 0;
    // Saving and restoring the flag lets loops nest: an inner loop ended by the flag gives back
    // the outer loop's value instead of ending it as well.
    const bool savedBreak = breakLoop_;
    breakLoop_ = false;
    try {
        while (!breakLoop_) {
            WaitForMessage(INFINITE);
            if (PumpWaitingMessages()) OnIdle();
        }
    } catch (...) {
        ::PostQuitMessage(-1);
        // The exception skips the restore below, so the flag is cleared here; the quit posted with
        // -1 ends the enclosing loops.
        breakLoop_ = false;
        throw;
    }
    breakLoop_ = savedBreak;
    return exitCode_;
}

int TMsgThread::Run()
{
    InitInstance();
    return RunLoop();
}

int TMsgThread::RunLoop()
{
    running_ = true;
    const int code = MessageLoop();
    FlushQueue();
    running_ = false;
    return TermInstance(code);
}
