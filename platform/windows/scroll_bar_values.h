#pragma once
// The values of a scroll bar (range, page, position) and the rules by which SetScrollInfo changes them,
// the same for a window's own bars and for the SCROLLBAR control (scroll_bar_values.cpp).

#include "platform/windows/user.h"
#include "platform/windows/window.h"

namespace kxp {

// The last position the thumb can reach: nMax - max(nPage - 1, 0), never below nMin.
int MaxScrollPos(const ScrollBarState& s);
// Whether the range leaves anything to scroll (a page as large as the range leaves nothing).
bool IsScrollable(const ScrollBarState& s);

// What ApplyScrollInfo changed, for the caller to show, hide or repaint the bar.
struct ScrollInfoResult {
    bool valid = false;          // the record was readable; nothing changed otherwise
    bool rangeOrPage = false;    // SIF_RANGE or SIF_PAGE was given
    bool scrollable = false;     // after the change
};

// Applies a SCROLLINFO: the range (nMax below nMin is taken as nMin), the page (at most the range's size),
// the position (limited to nMin .. MaxScrollPos). A range or page that leaves nothing to scroll disables
// both arrows with SIF_DISABLENOSCROLL; a range that leaves something to scroll enables them again.
ScrollInfoResult ApplyScrollInfo(ScrollBarState& s, const SCROLLINFO& info);
// Fills the fields of `info` that its fMask asks for; nTrackPos is the dragged position while the thumb
// is tracked and the position otherwise. False for a record of the wrong size.
bool ReadScrollInfo(const ScrollBarState& s, SCROLLINFO& info);
// Whether a SCROLLINFO's cbSize is one Windows accepts (with or without nTrackPos).
bool ValidScrollInfoSize(const SCROLLINFO& info);

}  // namespace kxp
