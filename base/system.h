#pragma once
// TSystem: what the base library knows of the screens. The screens are a list of monitor rectangles in
// virtual-screen coordinates; the window layer reports them (SetScreens) when it starts and whenever the
// display changes. Until then there is one 1280 x 1024 screen at the origin.

#include "base/geometry.h"

#include <vector>

class TSystem {
public:
    static void SetScreens(std::vector<TRect> screens);
    static std::vector<TRect> GetScreens();

    // The bounding rectangle of all screens.
    static TRect GetVirtualScreenRect();

    // Moves `rect` (without resizing it, unless it is larger than the screen) onto the screen it overlaps
    // most, or the nearest one when it overlaps none, so that it lies at least `margin` pixels inside that
    // screen's edges. A rectangle larger than the screen less its margins keeps its top-left corner inside.
    // Returns true when the rectangle was moved.
    static bool MakeVisible(TRect& rect, int margin = 0);
};
