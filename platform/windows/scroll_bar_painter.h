#pragma once
// Drawing a scroll bar from its geometry (scroll_bar_painter.cpp): the same pixels for a window's own
// bars and for the SCROLLBAR control.

#include "platform/windows/scroll_bar_layout.h"

namespace kxp {

struct ScrollBarLook {
    HBRUSH track = nullptr;   // the page areas; null for the COLOR_SCROLLBAR brush
    UINT disabledArrows = 0;  // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN
    bool enabled = true;      // a disabled window draws both arrows inactive
    ScrollBarPart pressed = ScrollBarPart::None;
    bool focused = false;     // a control with the focus: a focus rectangle inside the thumb
};

// Paints the bar whose geometry is given in the DC's coordinates.
void PaintScrollBar(HDC dc, const ScrollBarGeometry& g, const ScrollBarLook& look);

}  // namespace kxp
