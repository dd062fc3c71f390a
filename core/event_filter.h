#pragma once
// TEventFilter and TWindowPlugIn: objects with response tables of their own that a window feeds some of
// its messages to. The window's code decides which messages to share; the filter's handler runs as if the
// window manager had delivered the message to the filtered window (the current event says so), and may
// set the two flags, which are cleared before every message, to tell the window what it did.

#include "events/event_handler.h"
#include "core/window.h"

class TEventFilter : public TEventHandler {
public:
    explicit TEventFilter(TWindow* window = nullptr) : Window(window) {}
    TEventFilter(const TEventFilter&) = default;
    TEventFilter& operator=(const TEventFilter&) = default;

    // 0 without a window or handle, or when no row of the filter's tables matches (msg, 0).
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    TWindow* GetWindow() const { return Window; }

    BYTE Flag1 = 0;
    BYTE Flag2 = 0;

protected:
    TWindow* Window;
};

class TWindowPlugIn : public TWindow {
public:
    TWindowPlugIn();

    // Makes this object a proxy of the other window's handle.
    void ConnectTo(TWindow& host);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    BYTE Flag1 = 0;
    BYTE Flag2 = 0;
};
