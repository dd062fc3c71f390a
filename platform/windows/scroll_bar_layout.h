#pragma once
// The parts of a scroll bar in a rectangle (arrows, page areas, thumb), which part a point is on, and the
// position a dragged thumb stands for (scroll_bar_layout.cpp). Shared by the window's own bars and the
// SCROLLBAR control.

#include "platform/windows/user.h"
#include "platform/windows/window.h"

namespace kxp {

enum class ScrollBarPart { None = 0, FirstArrow, PageBefore, Thumb, PageAfter, LastArrow };

struct ScrollBarGeometry {
    RECT bar{};
    RECT first{};         // up or left arrow
    RECT last{};          // down or right arrow
    RECT thumb{};         // empty when there is nothing to scroll, no room, or the bar is disabled
    int trackLength = 0;  // how far the thumb can travel
    bool vertical = false;
};

// Lays the parts out in `bar` (any coordinates): two square arrows (shorter when the bar is shorter than
// two squares), between them the track with the thumb sized by the page and placed by the position (the
// track position while the thumb is dragged). No thumb when `thumbShown` is false.
ScrollBarGeometry LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& s, bool thumbShown);
// The part under `p`; the track counts as page areas only when there is a thumb.
ScrollBarPart HitScrollBar(const ScrollBarGeometry& g, POINT p);
// The area of a part (the page areas run from the arrow to the thumb).
RECT PartRect(const ScrollBarGeometry& g, ScrollBarPart part);
// Describes the bar for GetScrollBarInfo (rectangles as they are in `g`); false for a record of the
// wrong size. A bar that is not shown is reported invisible.
bool DescribeScrollBar(const ScrollBarGeometry& g, const ScrollBarState& s, bool shown, bool enabled, SCROLLBARINFO& info);
// The position a thumb `thumbOffset` pixels down (or right) the track stands for.
int PositionFromThumb(const ScrollBarGeometry& g, const ScrollBarState& s, int thumbOffset);

}  // namespace kxp
