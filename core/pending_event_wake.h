#pragma once
// The wake of interface threads for the base library's pending-event queue. A thread that runs an
// application sleeps in its message loop; an event queued for it by another thread (ExecuteMainThreadProc,
// a posted event) posts it the idle request, so the loop wakes, runs idle processing and with it the
// queued events. Each application registers its thread while it lives; the hook is installed while any
// thread is registered.

#include "platform/win32.h"

#include <thread>

class TPendingEventWake {
public:
    // Registers the calling thread; `platformThread` is its id for PostThreadMessage.
    static void Register(DWORD platformThread);
    // Forgets the calling thread; the hook goes with the last thread.
    static void Unregister();
};
