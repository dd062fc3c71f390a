#pragma once
// The parts of a window's scroll bar on the screen, and the mouse on them (scrollbars.cpp).

#include "platform/windows/user_types.h"
#include "platform/windows/window.h"

namespace kxp {

struct ScrollBarGeometry {
    RECT bar{};
    RECT first{};      // up or left arrow
    RECT last{};       // down or right arrow
    RECT thumb{};      // empty when there is nothing to scroll or no room
    int trackLength = 0;  // how far the thumb can travel
};

ScrollBarGeometry ScrollGeometry(const Window* w, int bar);  // screen coordinates
int PositionFromThumb(const Window* w, int bar, int thumbOffset);
// Runs a press on a scroll bar (WM_NCLBUTTONDOWN on HTVSCROLL or HTHSCROLL) until the button is released.
void TrackScrollBar(HWND hwnd, int bar, POINT start);

}  // namespace kxp
