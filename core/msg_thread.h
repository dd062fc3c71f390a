#pragma once
// TMsgThread: a thread that runs a message loop. The loop sleeps until a message arrives, handles every
// waiting message as one batch, then gives idle time; WM_QUIT ends it (and, being posted again, every
// enclosing loop). TLateTask is a function the loop calls after the next batch.

#include "base/double_list.h"
#include "base/thread.h"
#include "platform/win32.h"

#include <functional>

class TLateTask : public TListElement {
public:
    using TFunction = void (*)(long, long);
    TLateTask(TFunction function, long a, long b) : Function(function), A(a), B(b) {}

    TFunction Function;
    long A, B;
};

class TMsgThread : public TThread {
public:
    // A message filter of PumpWaitingMessages: true swallows the message.
    using TMessageFilter = bool (*)(MSG& msg, void* data);

    TMsgThread();
    ~TMsgThread() override;

    int MainLoop() override { return Run(); }
    virtual int MessageLoop();
    virtual bool OnIdle() { return false; }
    // The main-loop timer: called with `expired` when its time came; answers the next interval in
    // milliseconds, or -1 for none.
    virtual int OnMainLoopTimer(bool /*expired*/) { return -1; }
    virtual bool ProcessMsg(MSG& msg);
    virtual bool CanIdleAfterMessage(MSG& msg);
    virtual int Run();
    virtual void InitInstance() {}
    virtual int TermInstance(int code) { return code; }

    // Removes every waiting message; answers whether idle processing may run after the batch.
    bool PumpWaitingMessages(TMessageFilter filter = nullptr, void* data = nullptr);
    // Removes waiting messages until the queue is empty or a WM_PAINT was removed.
    void FlushQueue();

    void ProgramLateTask(TLateTask::TFunction function, long a, long b);
    bool IsRunning() const { return running_; }
    void SetBypassQuitMessage(bool bypass) { bypassQuit_ = bypass; }
    void SetAlwaysIdle(bool always) { alwaysIdle_ = always; }
    int GetExitCode() const { return exitCode_; }
    // Asks the running loop to end with `code`.
    void BreakMessageLoop(int code);

    // A random number drawn once per process, seeded from the time of the first message pumped.
    static long s_randomInitValue;

    // The request to run idle processing after the current batch.
    static constexpr UINT WM_REQUESTIDLE = WM_APP + 1005;

protected:
    // Runs the loop with the running flag set, flushes the queue and ends the instance.
    int RunLoop();
    // Waits for a message or the timeout (milliseconds; INFINITE); false when the time ran out.
    bool WaitForMessage(DWORD timeout);
    void RunLateTasks();

    bool alwaysIdle_ = false;
    TDoubleList<TLateTask> lateTasks_;
    bool breakLoop_ = false;
    int exitCode_ = 0;
    bool running_ = false;
    bool bypassQuit_ = false;
};
