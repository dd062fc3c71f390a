#include "base/pending_events.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct Queue {
    std::deque<std::function<void()>> events;
    bool closed = false;
};

struct Registry {
    std::mutex lock;
    std::map<std::thread::id, Queue> queues;
    std::thread::id mainThread = std::this_thread::get_id();  // the thread that loaded the library
    std::function<void(std::thread::id)> wakeHook;
};

Registry& State()
{
    static Registry registry;
    return registry;
}

// Runs at load time so that the interface thread defaults to the loading thread.
const bool registryReady = (State(), true);

// The rendezvous of one ExecuteMainThreadProc call. If the event is dropped unrun (its queue closed), the
// last copy of the task is destroyed and the waiting caller is released with "not run".
struct Rendezvous {
    std::mutex lock;
    std::condition_variable changed;
    bool finished = false;
    bool ran = false;
    std::exception_ptr failure;

    void Finish(bool didRun, std::exception_ptr error)
    {
        std::lock_guard guard(lock);
        if (finished)
            return;
        finished = true;
        ran = didRun;
        failure = error;
        changed.notify_all();
    }
};

struct MainThreadTask {
    MainThreadTask(const std::function<void()>& p, std::shared_ptr<Rendezvous> r) : proc(&p), rendezvous(std::move(r)) {}
    MainThreadTask(const MainThreadTask&) = delete;
    MainThreadTask& operator=(const MainThreadTask&) = delete;

    const std::function<void()>* proc;
    std::shared_ptr<Rendezvous> rendezvous;

    ~MainThreadTask() { rendezvous->Finish(false, nullptr); }
    void Run() const
    {
        try {
            (*proc)();
            rendezvous->Finish(true, nullptr);
        } catch (...) {
            rendezvous->Finish(true, std::current_exception());
        }
    }
};

}  // namespace

void PostThreadPendingEvent(std::thread::id thread, std::function<void()> event)
{
    std::function<void(std::thread::id)> wake;
    {
        Registry& r = State();
        std::lock_guard guard(r.lock);
        Queue& q = r.queues[thread];
        if (q.closed)
            return;  // dropped: the thread no longer takes events
        q.events.push_back(std::move(event));
        wake = r.wakeHook;
    }
    if (wake)
        wake(thread);
}

void PostMainThreadPendingEvent(std::function<void()> event)
{
    PostThreadPendingEvent(GetMainThreadId(), std::move(event));
}

int ProcessThreadPendingEvents()
{
    Registry& r = State();
    const std::thread::id self = std::this_thread::get_id();
    std::size_t due;
    {
        std::lock_guard guard(r.lock);
        const auto it = r.queues.find(self);
        due = it == r.queues.end() ? 0 : it->second.events.size();
    }
    int ran = 0;
    for (; due > 0; --due) {
        std::function<void()> event;
        {
            std::lock_guard guard(r.lock);
            Queue& q = r.queues[self];
            if (q.events.empty())
                break;
            event = std::move(q.events.front());
            q.events.pop_front();
        }
        ++ran;
        event();  // outside the lock: the event may queue more events
    }
    return ran;
}

bool HasThreadPendingEvents(std::thread::id thread)
{
    Registry& r = State();
    std::lock_guard guard(r.lock);
    const auto it = r.queues.find(thread);
    return it != r.queues.end() && !it->second.events.empty();
}

void SetMainThread(std::thread::id thread)
{
    Registry& r = State();
    std::lock_guard guard(r.lock);
    r.mainThread = thread;
    r.queues[thread].closed = false;
}

std::thread::id GetMainThreadId()
{
    Registry& r = State();
    std::lock_guard guard(r.lock);
    return r.mainThread;
}

bool IsMainThread() { return std::this_thread::get_id() == GetMainThreadId(); }

std::function<void(std::thread::id)> SetPendingEventWakeHook(std::function<void(std::thread::id)> hook)
{
    Registry& r = State();
    std::lock_guard guard(r.lock);
    std::swap(r.wakeHook, hook);
    return hook;
}

bool ExecuteMainThreadProc(const std::function<void()>& proc)
{
    if (IsMainThread()) {
        proc();
        return true;
    }
    auto rendezvous = std::make_shared<Rendezvous>();
    auto task = std::make_shared<MainThreadTask>(proc, rendezvous);
    PostMainThreadPendingEvent([task] { task->Run(); });
    task.reset();  // the queue holds the only copy now: dropping it releases the caller

    std::unique_lock wait(rendezvous->lock);
    rendezvous->changed.wait(wait, [&] { return rendezvous->finished; });
    if (rendezvous->failure)
        std::rethrow_exception(rendezvous->failure);
    return rendezvous->ran;
}

void CloseThreadPendingEvents()
{
    std::deque<std::function<void()>> dropped;
    {
        Registry& r = State();
        std::lock_guard guard(r.lock);
        Queue& q = r.queues[std::this_thread::get_id()];
        q.closed = true;
        dropped.swap(q.events);
    }
    // Destroyed outside the lock: dropping an ExecuteMainThreadProc task releases its waiting caller.
}

void OpenThreadPendingEvents()
{
    Registry& r = State();
    std::lock_guard guard(r.lock);
    r.queues[std::this_thread::get_id()].closed = false;
}
