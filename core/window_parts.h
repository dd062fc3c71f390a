#pragma once
// Collaborators that a window owns but that other subsystems implement: the scroller and the automatic
// layout. The window core calls only what is
// declared here; each subsystem derives its concrete class from these interfaces.

#include "platform/win32.h"

class TDC;
class TRect;
class TPoint;
class TWindow;

// Scrolls a window's client area (scroll bars, page size, the view origin while painting).
class TScroller {
public:
    virtual ~TScroller() = default;
    virtual void SetWindow(TWindow* window) = 0;
    virtual void SetSBarRange() = 0;
    virtual void SetPageSize() = 0;
    virtual void BeginView(TDC& dc, TRect& rect) = 0;
    virtual void EndView() = 0;
    virtual void VScroll(UINT code, int thumbPos) = 0;
    virtual void HScroll(UINT code, int thumbPos) = 0;
};

// The automatic layout of a window's children.
class TSizer {
public:
    virtual ~TSizer() = default;
    virtual void Layout(TWindow& window) = 0;
};
