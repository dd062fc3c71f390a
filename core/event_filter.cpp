/*
 * Routes a message through a filter's or plug-in's own response tables as if it had been delivered
 * to a window, setting the thread's current event for the dispatch and putting the previous one
 * back afterwards.
 */
#include "core/event_filter.h"

#include "core/thread_state.h"

namespace {

// Handles (msg, 0) in `handler`'s tables as if the window manager had delivered it to `window`.
LRESULT DispatchAs(TEventHandler& handler, TWindow* window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TEventHandler::TEventInfo info(msg);
    // A message without an entry answers 0 and leaves the current event untouched.
    if (!handler.Find(info)) return 0;
    TCurrentEvent& event = TThreadState::Current().CurrentEvent;
    // The previous event comes back through a destructor, so it is restored even when Dispatch
    // throws, and nested dispatches each see their own event.
    const TCurrentEvent saved = event;
    event = {window, msg, wParam, lParam};
    struct Restore {
        TCurrentEvent& event;
        TCurrentEvent saved;
        ~Restore() { event = saved; }
    } restore{event, saved};
    return handler.Dispatch(info, wParam, lParam);
}

}  // namespace

LRESULT TEventFilter::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!Window || !Window->Handle) return 0;
    Flag1 = Flag2 = 0;
    return DispatchAs(*this, Window, msg, wParam, lParam);
}

TWindowPlugIn::TWindowPlugIn() : TWindow(static_cast<TWindow*>(nullptr)) { Init(static_cast<TWindow*>(nullptr), nullptr, nullptr); }

void TWindowPlugIn::ConnectTo(TWindow& host) { InitAsProxy(host.Handle); }

LRESULT TWindowPlugIn::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!Handle) return 0;
    Flag1 = Flag2 = 0;
    return DispatchAs(*this, this, msg, wParam, lParam);
}
