#include "core/pending_event_wake.h"

#include "base/pending_events.h"
#include "core/msg_thread.h"

#include <map>
#include <mutex>

namespace {

// The registered interface threads: events may be queued from any thread, so the map is locked.
struct TWakeRegistry {
    std::mutex lock;
    std::map<std::thread::id, DWORD> threads;
};

TWakeRegistry& Registry()
{
    static TWakeRegistry registry;
    return registry;
}

void Wake(std::thread::id target)
{
    DWORD platformThread = 0;
    {
        TWakeRegistry& r = Registry();
        const std::lock_guard guard(r.lock);
        const auto it = r.threads.find(target);
        if (it == r.threads.end()) return;
        platformThread = it->second;
    }
    ::PostThreadMessageA(platformThread, TMsgThread::WM_REQUESTIDLE, 0, 0);
}

}  // namespace

void TPendingEventWake::Register(DWORD platformThread)
{
    // The hook changes under the registry's lock, so a thread registering while the last one leaves
    // cannot lose it. (The queue calls the hook outside its own lock: the two locks never nest the other
    // way round.)
    TWakeRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    if (r.threads.empty()) SetPendingEventWakeHook(&Wake);
    r.threads[std::this_thread::get_id()] = platformThread;
}

void TPendingEventWake::Unregister()
{
    TWakeRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    if (r.threads.erase(std::this_thread::get_id()) > 0 && r.threads.empty()) SetPendingEventWakeHook({});
}
