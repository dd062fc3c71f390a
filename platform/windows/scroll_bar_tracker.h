#pragma once
// The mouse on a scroll bar (scroll_bar_tracker.cpp): one modal loop for a window's own bars and for the
// SCROLLBAR control. A press on an arrow or a page area sends its request at once and again while the
// button stays down over that part: the first repetition after four fifths of the double-click time, then
// every eighth of that, on the clock. A page area stops repeating once the thumb has reached the pointer;
// an arrow pauses while the pointer is off it. Dragging the thumb sends SB_THUMBTRACK with each new
// position and SB_THUMBPOSITION at the release; SB_ENDSCROLL ends every gesture. The application moves
// the position itself in answer (SetScrollPos), as on Windows.

#include "platform/windows/scroll_bar_layout.h"

namespace kxp {

// What the loop needs of the bar it runs on.
class ScrollBarHost {
public:
    virtual ~ScrollBarHost() = default;
    // The window that holds the capture while the loop runs.
    virtual HWND Handle() const = 0;
    // The bar's values and its geometry in screen coordinates, as they are now; false once it is gone.
    virtual bool Read(ScrollBarState& state, ScrollBarGeometry& geometry) const = 0;
    // Shows the pressed part and the dragged thumb (tracking, at trackPos): repaints the bar at once, or
    // with `now` false (the loop is ending, perhaps by an exception) only marks it for repainting when
    // that needs a message.
    virtual void Feedback(ScrollBarPart pressed, bool tracking, int trackPos, bool now = true) = 0;
    // Tells the application: WM_HSCROLL or WM_VSCROLL with the request and a 16-bit position.
    virtual void Notify(WORD request, WORD pos) = 0;
};

inline constexpr UINT ScrollRepeatDelay(UINT doubleClickTime) { return doubleClickTime * 4 / 5; }
inline constexpr UINT ScrollRepeatInterval(UINT doubleClickTime) { return ScrollRepeatDelay(doubleClickTime) / 8; }

// Runs a press at `start` (screen coordinates) until the button is released. The capture is released
// however the loop ends, also when a handler throws.
void TrackScrollBarPress(ScrollBarHost& host, POINT start);

}  // namespace kxp
