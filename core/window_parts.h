#pragma once
// Collaborators that a window owns but that other subsystems implement: the scroller, the mouse action in
// progress, the automatic layout and the fold button of the caption. The window core calls only what is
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

// A gesture of the mouse on a window: created at a press, fed the moves and releases, deleted at its end.
class TMouseAction {
public:
    virtual ~TMouseAction() = default;
    virtual int GetButton() const = 0;
    // A further press of the same gesture (double click); false ends the action.
    virtual bool OnButtonDown(UINT modKeys, const TPoint& point) = 0;
    virtual void OnMouseMove(UINT modKeys, const TPoint& point) = 0;
    // The release; true when the action is over.
    virtual bool OnButtonUp(UINT modKeys, const TPoint& point) = 0;
    // The capture went to another window.
    virtual void OnCaptureLost() = 0;
};

// The automatic layout of a window's children.
class TSizer {
public:
    virtual ~TSizer() = default;
    virtual void Layout(TWindow& window) = 0;
};
