#pragma once
// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL) in its non-client area: their geometry, painting and
// the mouse on them (scrollbars.cpp), on the scroll bar pieces shared with the SCROLLBAR control.

#include "platform/windows/scroll_bar_layout.h"
#include "platform/windows/user_types.h"
#include "platform/windows/window.h"

namespace kxp {

ScrollBarGeometry ScrollGeometry(const Window* w, int bar);  // screen coordinates
// Paints the bar into a window DC whose origin is the window's top-left corner `origin` (screen).
void PaintWindowScrollBar(HDC dc, const Window* w, int bar, POINT origin);
// Runs a press on a scroll bar (WM_NCLBUTTONDOWN on HTVSCROLL or HTHSCROLL) until the button is released.
void TrackScrollBar(HWND hwnd, int bar, POINT start);

}  // namespace kxp
