// Scroll bar geometry: the one layout behind painting, hit testing and thumb dragging of every scroll bar.

#include "platform/windows/scroll_bar_layout.h"

#include "platform/windows/scroll_bar_values.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp {
namespace {

// The track must also be at least this long for a thumb to be laid out at all.
inline constexpr int MinThumb = 8;  // the shortest thumb, however large the range

// A rectangle with zero or negative width or height counts as empty, so a RECT{} from PartRect and
// a thumb that was never laid out both count as absent.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// Each arrow is a square of the bar's thickness, but at most half the length. For example, a
// vertical bar 16 wide and 20 tall gets arrows of 10 and a track of 0, so it has no thumb. The
// thumb's length is track × page / range, or the thickness when page is 0. With a track of 100,
// min 0, max 199 and page 50, the thumb is 25.
ScrollBarGeometry LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& s, bool thumbShown) {
    ScrollBarGeometry g;
    g.bar = bar;
    g.vertical = vertical;
    const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // A degenerate bar returns with only bar and vertical filled in.
    if (length <= 0 || thickness <= 0) return g;
    const int arrow = std::min(thickness, length / 2);
    g.first = bar;
    g.last = bar;
    if (vertical) {
        g.first.bottom = g.first.top + arrow;
        g.last.top = g.last.bottom - arrow;
    } else {
        g.first.right = g.first.left + arrow;
        g.last.left = g.last.right - arrow;
    }
    const int track = length - 2 * arrow;
    // A hidden thumb, a track shorter than MinThumb, or a state that is not scrollable leaves the
    // thumb as default-constructed, and trackLength with it.
    if (!thumbShown || track < MinThumb || !IsScrollable(s)) return g;
    // These are 64-bit, so max − min + 1 and the products below cannot overflow int on a
    // full-range bar.
    const long long range = static_cast<long long>(s.max) - s.min + 1;
    int thumb = s.page ? int(track * static_cast<long long>(s.page) / range) : thickness;
    thumb = std::clamp(thumb, MinThumb, track);
    const long long span = static_cast<long long>(MaxScrollPos(s)) - s.min;
    // While tracking, the thumb follows trackPos. With track − thumb = 75, span 150 and at 75, the
    // offset is 75 × 75 / 150 = 37.
    const int at = std::clamp(s.tracking ? s.trackPos : s.pos, s.min, MaxScrollPos(s));
    const int offset = span > 0 ? int((track - thumb) * (static_cast<long long>(at) - s.min) / span) : 0;
    g.thumb = bar;
    if (vertical) {
        g.thumb.top = g.first.bottom + offset;
        g.thumb.bottom = g.thumb.top + thumb;
    } else {
        g.thumb.left = g.first.right + offset;
        g.thumb.right = g.thumb.left + thumb;
    }
    // The distance the thumb can travel; PositionFromThumb divides by it to turn a dragged offset
    // back into a position.
    g.trackLength = track - thumb;
    return g;
}

// The page areas run between the arrows and the thumb, so they are empty whenever there is no
// thumb.
RECT PartRect(const ScrollBarGeometry& g, ScrollBarPart part) {
    switch (part) {
    case ScrollBarPart::FirstArrow: return g.first;
    case ScrollBarPart::LastArrow: return g.last;
    case ScrollBarPart::Thumb: return g.thumb;
    case ScrollBarPart::PageBefore:
    case ScrollBarPart::PageAfter: {
        if (Empty(g.thumb)) return RECT{};
        RECT r = g.bar;
        const bool before = part == ScrollBarPart::PageBefore;
        if (g.vertical) {
            r.top = before ? g.first.bottom : g.thumb.bottom;
            r.bottom = before ? g.thumb.top : g.last.top;
        } else {
            r.left = before ? g.first.right : g.thumb.right;
            r.right = before ? g.thumb.left : g.last.left;
        }
        return r;
    }
    case ScrollBarPart::None: break;
    }
    return RECT{};
}

// Empty parts are skipped; a point in none of the parts gives None.
ScrollBarPart HitScrollBar(const ScrollBarGeometry& g, POINT p) {
    for (ScrollBarPart part : {ScrollBarPart::FirstArrow, ScrollBarPart::LastArrow, ScrollBarPart::Thumb,
                               ScrollBarPart::PageBefore, ScrollBarPart::PageAfter}) {
        const RECT r = PartRect(g, part);
        if (!Empty(r) && PtInRect(&r, p)) return part;
    }
    return ScrollBarPart::None;
}

// Fails without writing anything unless cbSize matches. Thumb edges are measured from the bar's
// top or left edge. rgstate[0] describes the whole bar, and entries 1 to 5 follow the Parts order.
// A disabled bar is treated as having both arrows disabled.
bool DescribeScrollBar(const ScrollBarGeometry& g, const ScrollBarState& s, bool shown, bool enabled, SCROLLBARINFO& info) {
    if (info.cbSize != sizeof(SCROLLBARINFO)) return false;
    info.rcScrollBar = g.bar;
    info.dxyLineButton = g.vertical ? g.first.bottom - g.first.top : g.first.right - g.first.left;
    const int origin = g.vertical ? g.bar.top : g.bar.left;
    info.xyThumbTop = Empty(g.thumb) ? 0 : (g.vertical ? g.thumb.top : g.thumb.left) - origin;
    info.xyThumbBottom = Empty(g.thumb) ? 0 : (g.vertical ? g.thumb.bottom : g.thumb.right) - origin;
    info.reserved = 0;
    const UINT disabled = enabled ? s.disabledArrows : ESB_DISABLE_BOTH;
    static constexpr ScrollBarPart Parts[] = {ScrollBarPart::FirstArrow, ScrollBarPart::PageBefore, ScrollBarPart::Thumb,
                                              ScrollBarPart::PageAfter, ScrollBarPart::LastArrow};
    info.rgstate[0] = (shown ? 0 : STATE_SYSTEM_INVISIBLE) | (disabled == ESB_DISABLE_BOTH ? STATE_SYSTEM_UNAVAILABLE : 0);
    for (int i = 0; i < CCHILDREN_SCROLLBAR; ++i) {
        const ScrollBarPart part = Parts[i];
        DWORD state = 0;
        if (Empty(PartRect(g, part))) state |= STATE_SYSTEM_INVISIBLE;
        if ((part == ScrollBarPart::FirstArrow && (disabled & ESB_DISABLE_LTUP)) ||
            (part == ScrollBarPart::LastArrow && (disabled & ESB_DISABLE_RTDN)))
            state |= STATE_SYSTEM_UNAVAILABLE;
        // pressedPart holds the part's enum value as an int.
        if (s.pressedPart == int(part)) state |= STATE_SYSTEM_PRESSED;
        info.rgstate[i + 1] = state;
    }
    return true;
}

// This inverts the layout's offset formula, with the offset clamped to [0, trackLength]. From the
// example above, an offset of 37 gives min + (150 × 37 + 37) / 75 = min + 74, because the forward
// division truncated.
int PositionFromThumb(const ScrollBarGeometry& g, const ScrollBarState& s, int thumbOffset) {
    if (g.trackLength <= 0) return s.min;
    const long long span = static_cast<long long>(MaxScrollPos(s)) - s.min;
    // Rounded to the nearest position, as MulDiv rounds.
    return s.min + int((span * std::clamp(thumbOffset, 0, g.trackLength) + g.trackLength / 2) / g.trackLength);
}

}  // namespace kxp
