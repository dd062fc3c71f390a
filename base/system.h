#pragma once
// TSystem: the screens, as the platform's monitors in virtual-screen coordinates. They are asked for at
// every call, so a change of the display (a monitor added, moved or taken away) counts at once.

#include "base/geometry.h"

#include <vector>

class TSystem {
public:
    // The monitors' rectangles, the primary one first; never empty.
    static std::vector<TRect> GetScreens();

    // The bounding rectangle of all screens.
    static TRect GetVirtualScreenRect();

    // Moves `rect` (without resizing it, unless it is larger than the screen) onto the screen it overlaps
    // most, or the nearest one when it overlaps none, so that it lies at least `margin` pixels inside that
    // screen's edges. A rectangle larger than the screen less its margins keeps its top-left corner inside.
    // Returns true when the rectangle was moved.
    static bool MakeVisible(TRect& rect, int margin = 0);
};
