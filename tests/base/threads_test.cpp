/*
 * Tests the pending-event queue, through which other threads post work to the thread marked by
 * SetMainThread, which runs it on calling ProcessThreadPendingEvents. Also tested are TThread and
 * TJoiningThread. The fixture makes the test thread the main thread, and teardown clears the wake
 * hook and drains any leftovers so that cases do not leak into each other. Worker wraps a lambda
 * as a thread's MainLoop. Cases cover order and wake calls, throwing events, ExecuteMainThreadProc
 * waiting for its result, closing the queue, thread results and exceptions, stop requests, and
 * joining before members are destroyed.
 */
#include "base/pending_events.h"
#include "base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace {

// The test thread plays the interface thread.
class PendingEventsTest : public ::testing::Test {
protected:
    void SetUp() override { SetMainThread(); }
    void TearDown() override
    {
        // Hooks capture the finished test's locals by reference, so the hook is cleared before
        // anything else runs.
        SetPendingEventWakeHook({});
        ProcessThreadPendingEvents();
    }
};

class WorkerBody : public TThread {
public:
    explicit WorkerBody(std::function<int(WorkerBody&)> body) : body_(std::move(body)) {}

protected:
    int MainLoop() override { return body_(*this); }

private:
    std::function<int(WorkerBody&)> body_;
};
using Worker = TJoiningThread<WorkerBody>;

}  // namespace

TEST_F(PendingEventsTest, EventsFromOtherThreadsRunInOrderOnTheOwningThread)
{
    std::atomic<int> wakes{0};
    // The hook is called once per post, with the id of the thread that owns the queue.
    SetPendingEventWakeHook([&](std::thread::id id) {
        EXPECT_EQ(id, GetMainThreadId());
        ++wakes;
    });
    std::string order;
    std::thread::id ranOn;
    Worker worker([&](WorkerBody&) {
        for (char c : std::string("abc"))
            PostMainThreadPendingEvent([&, c] {
                order += c;
                ranOn = std::this_thread::get_id();
            });
        return 0;
    });
    worker.Start();
    worker.WaitForExit();
    EXPECT_EQ(order, "");  // nothing runs until the owner drains its queue
    EXPECT_EQ(wakes, 3);
    // The return value is the number of events run.
    EXPECT_EQ(ProcessThreadPendingEvents(), 3);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(PendingEventsTest, AThrowingEventLeavesTheLaterOnesQueued)
{
    std::string order;
    PostMainThreadPendingEvent([&] { order += "1"; });
    PostMainThreadPendingEvent([] { throw std::runtime_error("event failed"); });
    PostMainThreadPendingEvent([&] { order += "3"; });
    // The exception leaves the drain after "1" ran; the throwing event is gone and "3" stays
    // queued, so the next call runs just that one.
    EXPECT_THROW(ProcessThreadPendingEvents(), std::runtime_error);
    EXPECT_EQ(order, "1");
    EXPECT_TRUE(HasThreadPendingEvents());
    EXPECT_EQ(ProcessThreadPendingEvents(), 1);
    EXPECT_EQ(order, "13");
}

TEST_F(PendingEventsTest, ExecuteMainThreadProcRunsThereAndWaits)
{
    // On the interface thread itself the procedure runs at once.
    int direct = 0;
    EXPECT_TRUE(ExecuteMainThreadProc([&] { ++direct; }));
    EXPECT_EQ(direct, 1);

    // From a worker: the worker blocks until the interface thread drains its queue; results and
    // exceptions come back to the worker.
    SetPendingEventWakeHook([](std::thread::id) {});
    std::atomic<bool> returned{false};
    std::thread::id ranOn;
    std::string caught;
    Worker worker([&](WorkerBody&) {
        EXPECT_TRUE(ExecuteMainThreadProc([&] { ranOn = std::this_thread::get_id(); }));
        try {
            ExecuteMainThreadProc([] { throw std::runtime_error("from the interface thread"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        returned = true;
        return 0;
    });
    worker.Start();
    // ExecuteMainThreadProc blocks the worker until this loop runs its event; yielding when
    // nothing ran avoids a busy spin.
    while (!returned) {
        if (!ProcessThreadPendingEvents())
            std::this_thread::yield();
    }
    worker.WaitForExit();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(caught, "from the interface thread");
}

TEST_F(PendingEventsTest, ClosingTheQueueReleasesWaitingCallers)
{
    std::atomic<bool> posted{false};
    SetPendingEventWakeHook([&](std::thread::id) { posted = true; });
    std::atomic<int> answer{-1};
    Worker worker([&](WorkerBody&) {
        // ExecuteMainThreadProc returns false when the queue closes before the procedure runs.
        answer = ExecuteMainThreadProc([] { ADD_FAILURE() << "must not run after the queue closed"; }) ? 1 : 0;
        return 0;
    });
    worker.Start();
    // Waiting for the post ensures that closing releases a caller that is already waiting rather
    // than one not yet queued.
    while (!posted)
        std::this_thread::yield();
    CloseThreadPendingEvents();
    worker.WaitForExit();
    EXPECT_EQ(answer, 0);
    // A closed queue answers at once.
    Worker late([&](WorkerBody&) { return ExecuteMainThreadProc([] {}) ? 1 : 0; });
    late.Start();
    EXPECT_EQ(late.WaitForExit(), 0);
    SetMainThread();  // reopens
}

TEST(TThread, ResultAndEscapedExceptionReachTheWaiter)
{
    Worker ok([](WorkerBody&) { return 42; });
    EXPECT_TRUE(ok.Start());
    // A second Start on a started thread fails.
    EXPECT_FALSE(ok.Start());
    EXPECT_EQ(ok.WaitForExit(), 42);

    Worker failing([](WorkerBody&) -> int { throw std::logic_error("bad"); });
    failing.Start();
    // An exception escaping MainLoop is rethrown by WaitForExit.
    EXPECT_THROW(failing.WaitForExit(), std::logic_error);

    // Destroying a running thread asks it to stop and joins it.
    std::atomic<bool> stopped{false};
    {
        Worker looping([&](WorkerBody& self) {
            while (!self.ShouldStop())
                std::this_thread::yield();
            stopped = true;
            return 0;
        });
        looping.Start();
        // The stop request ends the loop, and the closing brace joins, so stopped is already true
        // below.
        looping.RequestStop();
    }
    EXPECT_TRUE(stopped);

    // EOrigin::Current wraps the calling thread instead of starting a new one.
    const TThread current(TThread::EOrigin::Current);
    EXPECT_TRUE(current.IsCurrentThread());
}

// A thread whose loop runs until it is asked to stop, with a part of its own that records when it goes.
class StoppableBody : public TThread {
public:
    explicit StoppableBody(std::string& log) : log_(log), part_(log) {}

protected:
    int MainLoop() override
    {
        // This is recorded on the thread's first step, so GetId and IsCurrentThread must already
        // know the new thread.
        sawOwnId_ = IsCurrentThread() && GetId() == std::this_thread::get_id();
        while (!ShouldStop())
            std::this_thread::yield();
        log_ += sawOwnId_ ? "loop-ended(own id) " : "loop-ended(no id) ";
        return 0;
    }

private:
    struct Part {
        explicit Part(std::string& log) : log(log) {}
        // The destructor logs, so the log's order shows whether the thread was joined before the
        // members went.
        ~Part() { log += "part-destroyed "; }
        std::string& log;
    };
    std::string& log_;
    Part part_;
    bool sawOwnId_ = false;
};

TEST(TThread, AThreadKnowsItsIdFromItsFirstStepAndIsJoinedBeforeItsPartsGo)
{
    // Several starts, since a thread that may run before its id is recorded sees the fault only sometimes.
    for (int round = 0; round < 20; ++round) {
        std::string log;
        {
            TJoiningThread<StoppableBody> thread(log);
            ASSERT_TRUE(thread.Start());
            EXPECT_NE(thread.GetId(), std::thread::id());
        }
        // "loop-ended" before "part-destroyed" shows the wrapper stopped and joined the thread
        // before StoppableBody's members were destroyed.
        EXPECT_EQ(log, "loop-ended(own id) part-destroyed ") << round;
    }
}
