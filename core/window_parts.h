#pragma once
// Collaborators that a window owns but that other subsystems implement: the scroller and the automatic
// layout. The window core calls only what is
// declared here; each subsystem derives its concrete class from these interfaces.

#include "platform/win32.h"

#include <memory>

class TDC;
class TRect;
class TPoint;
class TWindow;

// What the window core asks of the scroller that scrolls a window's client area (scroll bars, page size,
// the view origin while painting). The concrete TScroller and WindowScroller live with the controls; the
// window owns whichever one its client gives it.
class TScrollerBase {
public:
    virtual ~TScrollerBase() = default;
    virtual void SetWindow(TWindow* window) = 0;
    virtual void SetSBarRange() = 0;
    virtual void SetPageSize() = 0;
    virtual void BeginView(TDC& dc, TRect& rect) = 0;
    virtual void EndView() = 0;
    virtual void VScroll(UINT code, int thumbPos) = 0;
    virtual void HScroll(UINT code, int thumbPos) = 0;
};

class TSize;

// The automatic layout of a window's children by the size hints of its controls. The window core stores
// and removes hints through this interface; the hint grammar and the rule arithmetic are the sizer's.
class TSizer {
public:
    virtual ~TSizer() = default;
    // Stores the hint of a control from the rules text (what stands between a tag's brackets), replacing
    // the control's earlier hint; with `recordNow` the control's current rectangle in the window's client
    // coordinates becomes its starting rectangle.
    virtual void SetHint(TWindow& window, HWND control, int id, const char* rules, int order, bool recordNow) = 0;
    // Removes the first hint of the control: by handle when the hint has one, else by identifier.
    virtual bool RemoveHint(HWND control, int id) = 0;
    // Inserts a copy of from's hint, bound to `to`, right after it.
    virtual bool CopyHint(HWND from, HWND to) = 0;
    virtual bool Rebind(HWND oldHandle, HWND newHandle) = 0;
    // Replaces the starting rectangle of the hint of control `id`; true only when it changed.
    virtual bool UpdateStart(int id, const RECT& start) = 0;
    virtual void SetExtraMargin(const TSize& margin) = 0;
    // Lays the controls out for a client size; a negative order lays out every hint.
    virtual void AutoSize(TWindow& window, const TSize& clientSize, int order) = 0;
};

// Makes a new, empty sizer of size hints. The sizer's implementation (the dialogs folder) registers its
// factory when the library loads, so the core creates a window's sizer at its first hint without knowing
// the concrete class; before a factory is registered, windows have no sizer and their hints are ignored.
using TSizerFactory = std::unique_ptr<TSizer> (*)();
void RegisterSizerFactory(TSizerFactory factory);

// The process-wide pause of automatic scrolling: scroll bars that scroll while the user drags past a
// window's edge skip their ticks while it is set (during the on-the-fly activation of MDI children).
void SetAutoScrollPaused(bool paused);
bool IsAutoScrollPaused();
