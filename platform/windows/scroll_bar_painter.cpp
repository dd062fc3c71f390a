// The classic scroll bar: arrow buttons (pushed while held, inactive when disabled), the track in the
// scroll bar brush with the held page area darkened, and a raised thumb.

#include "platform/windows/scroll_bar_painter.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/windows/user.h"

namespace kxp {
namespace {

// A rectangle with zero or negative width or height counts as empty, so parts that collapsed in
// the layout (arrows of a very short bar, a thumb that was not placed) are skipped instead of
// drawn.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The inactive look wins over the pushed one, so an arrow that is held while it is disabled still
// draws inactive.
void Arrow(HDC dc, RECT r, UINT kind, bool inactive, bool pressed) {
    if (Empty(r)) return;
    UINT state = kind;
    if (inactive) state |= DFCS_INACTIVE;
    else if (pressed) state |= DFCS_PUSHED | DFCS_FLAT;
    DrawFrameControl(dc, &r, DFC_SCROLL, state);
}

// The page area comes from PartRect, which runs from the arrow to the thumb; the held area gets
// the dark shadow brush instead of the track brush.
void Page(HDC dc, const ScrollBarGeometry& g, ScrollBarPart part, HBRUSH track, bool pressed) {
    const RECT r = PartRect(g, part);
    if (Empty(r)) return;
    FillRect(dc, &r, pressed ? GetSysColorBrush(COLOR_3DDKSHADOW) : track);
}

}  // namespace

void PaintScrollBar(HDC dc, const ScrollBarGeometry& g, const ScrollBarLook& look) {
    if (Empty(g.bar)) return;
    const HBRUSH track = look.track ? look.track : GetSysColorBrush(COLOR_SCROLLBAR);
    // A disabled window overrides the bar's own arrow flags with ESB_DISABLE_BOTH, so both arrows
    // draw inactive.
    const UINT disabled = look.enabled ? look.disabledArrows : ESB_DISABLE_BOTH;
    Arrow(dc, g.first, g.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, disabled & ESB_DISABLE_LTUP,
          look.pressed == ScrollBarPart::FirstArrow);
    Arrow(dc, g.last, g.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, disabled & ESB_DISABLE_RTDN,
          look.pressed == ScrollBarPart::LastArrow);
    // Without a thumb there is nothing to split the track into page areas, so the whole span
    // between the arrows is filled once and the thumb steps are skipped.
    if (Empty(g.thumb)) {
        // No thumb: the whole track is one area.
        RECT r = g.bar;
        if (g.vertical) {
            r.top = g.first.bottom;
            r.bottom = g.last.top;
        } else {
            r.left = g.first.right;
            r.right = g.last.left;
        }
        if (!Empty(r)) FillRect(dc, &r, track);
        return;
    }
    Page(dc, g, ScrollBarPart::PageBefore, track, look.pressed == ScrollBarPart::PageBefore);
    Page(dc, g, ScrollBarPart::PageAfter, track, look.pressed == ScrollBarPart::PageAfter);
    // DrawEdge takes a modifiable rectangle, so it gets a copy and the geometry passed in stays
    // unchanged.
    RECT thumb = g.thumb;
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (look.focused) {
        RECT focus = g.thumb;
        // The focus rectangle sits 3 pixels inside each edge of the thumb; a thumb 6 pixels or
        // less across leaves it empty, and then none is drawn.
        InflateRect(&focus, -3, -3);
        if (!Empty(focus)) DrawFocusRect(dc, &focus);
    }
}

}  // namespace kxp
