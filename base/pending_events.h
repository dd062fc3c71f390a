#pragma once
// The pending-event queue: how other threads reach a thread that runs windows. Each thread has a queue of
// events (functions) that other threads fill; the owning thread runs them when it calls
// ProcessThreadPendingEvents (the interface thread does so on idle).
//
// The interface thread is the thread that loaded the library until SetMainThread names another. Queuing
// an event calls the wake hook with the target thread, so that a thread blocked in its message loop wakes
// up and reaches idle processing; the window layer installs the hook (it posts the thread its idle request).

#include <functional>
#include <thread>

void PostThreadPendingEvent(std::thread::id thread, std::function<void()> event);
void PostMainThreadPendingEvent(std::function<void()> event);

// Runs the events queued for the calling thread, oldest first. Events queued while they run wait for the
// next call. An event that throws leaves the later events queued and the exception propagates.
// Returns the number of events run.
int ProcessThreadPendingEvents();
bool HasThreadPendingEvents(std::thread::id thread = std::this_thread::get_id());

void SetMainThread(std::thread::id thread = std::this_thread::get_id());
std::thread::id GetMainThreadId();
bool IsMainThread();

// Returns the previous hook.
std::function<void(std::thread::id)> SetPendingEventWakeHook(std::function<void(std::thread::id)> hook);

// Runs `proc` on the interface thread and waits for it; an exception thrown by `proc` is rethrown here.
// On the interface thread itself `proc` runs at once (no queue, no deadlock). Returns false, without
// running `proc`, when the interface thread has closed its queue (it is shutting down).
bool ExecuteMainThreadProc(const std::function<void()>& proc);

// Closes the calling thread's queue for ExecuteMainThreadProc: callers waiting now and later are answered
// false instead of waiting forever. Events already queued are dropped. Reopen with OpenThreadPendingEvents
// (or SetMainThread).
void CloseThreadPendingEvents();
// Opens the calling thread's queue again (a thread that runs an interface again after closing it).
void OpenThreadPendingEvents();
