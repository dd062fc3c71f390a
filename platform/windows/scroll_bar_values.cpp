// The value rules of every scroll bar: the window's own bars and the SCROLLBAR control apply SetScrollInfo
// through the same code, so a position is limited the same way wherever it is set.

#include "platform/windows/scroll_bar_values.h"

#include <algorithm>
#include <cstddef>

namespace kxp {

// With range 0..99 and page 10 the last position is 99 - 9 = 90, so the page's last line reaches
// nMax. A page of 0 counts as one line and gives nMax itself; std::max keeps the result at nMin or
// above.
int MaxScrollPos(const ScrollBarState& s) {
    const int page = s.page ? int(s.page) - 1 : 0;
    return std::max(s.min, s.max - page);
}

// The difference is widened to long long so a range spanning most of int cannot overflow. With
// range 0..99 a page of 99 still scrolls, but a page of 100 does not.
bool IsScrollable(const ScrollBarState& s) {
    return s.max > s.min && (s.page == 0 || static_cast<long long>(s.page) <= static_cast<long long>(s.max) - s.min);
}

bool ValidScrollInfoSize(const SCROLLINFO& info) {
    return info.cbSize == sizeof(SCROLLINFO) || info.cbSize == offsetof(SCROLLINFO, nTrackPos);
}

ScrollInfoResult ApplyScrollInfo(ScrollBarState& s, const SCROLLINFO& info) {
    ScrollInfoResult r;
    if (!ValidScrollInfoSize(info)) return r;
    r.valid = true;
    if (info.fMask & SIF_RANGE) {
        s.min = info.nMin;
        s.max = std::max(info.nMin, info.nMax);
    }
    // The size is taken after the range update and as long long, because INT_MIN..INT_MAX has 2^32
    // values. The page is clamped even without SIF_PAGE, so narrowing the range also shrinks a
    // stored page.
    const long long size = static_cast<long long>(s.max) - s.min + 1;
    if (info.fMask & SIF_PAGE) s.page = UINT(std::min<long long>(info.nPage, size));
    else s.page = UINT(std::min<long long>(s.page, size));
    if (info.fMask & SIF_POS) s.pos = info.nPos;
    // The clamp runs even without SIF_POS because a new range or page moves the limits: position
    // 95 with range 0..99 becomes 90 once the page is set to 10.
    s.pos = std::clamp(s.pos, s.min, MaxScrollPos(s));
    s.set = true;
    r.rangeOrPage = (info.fMask & (SIF_RANGE | SIF_PAGE)) != 0;
    r.scrollable = IsScrollable(s);
    if (r.rangeOrPage) {
        // A page-only change never re-enables the arrows, so arrows disabled by EnableScrollBar
        // stay disabled.
        if (!r.scrollable && (info.fMask & SIF_DISABLENOSCROLL)) s.disabledArrows = ESB_DISABLE_BOTH;
        else if (r.scrollable && (info.fMask & (SIF_RANGE | SIF_DISABLENOSCROLL))) s.disabledArrows = ESB_ENABLE_BOTH;
    }
    return r;
}

bool ReadScrollInfo(const ScrollBarState& s, SCROLLINFO& info) {
    if (!ValidScrollInfoSize(info)) return false;
    if (info.fMask & SIF_RANGE) {
        info.nMin = s.min;
        info.nMax = s.max;
    }
    if (info.fMask & SIF_PAGE) info.nPage = s.page;
    if (info.fMask & SIF_POS) info.nPos = s.pos;
    // nTrackPos is written only into a full-size record, since the shorter size ends before that
    // field.
    if ((info.fMask & SIF_TRACKPOS) && info.cbSize == sizeof(SCROLLINFO)) info.nTrackPos = s.tracking ? s.trackPos : s.pos;
    return true;
}

}  // namespace kxp
