// TScroller: positions, ranges and pages in units, the window's scroll bars, the view origin.

#include "controls/scroller.h"

#include "core/window.h"
#include "graphics/dc.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int AutoScrollPixelsPerLine = 10;
}  // namespace

// Negative ranges become 0 and units below 1 become 1, so the divisions by XUnit and YUnit in
// SetPageSize never divide by zero.
TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window), XRange(std::max(0L, xRange)), YRange(std::max(0L, yRange)), XUnit(std::max(1, xUnit)),
      YUnit(std::max(1, yUnit))
{
    // The bar flags are read only here; with a null window both stay false, and SetWindow does not
    // read them again.
    if (window) {
        HasHSBar = (window->Attr.Style & WS_HSCROLL) != 0;
        HasVSBar = (window->Attr.Style & WS_VSCROLL) != 0;
    }
}

void TScroller::SetWindow(TWindow* window) { Window = window; }

int TScroller::ToBar(long v, long range)
{
    // A range of 0 or less maps to 0 instead of dividing by zero; v 50000 in range 100000 gives
    // 16383.
    if (range <= 0) return 0;
    return int(static_cast<long long>(v) * BarLimit / range);
}

// Truncates: 16383 with range 100000 gives 49998, two units short of the 50000 that produced it.
long TScroller::FromBar(int v, long range) { return long(static_cast<long long>(v) * range / BarLimit); }

long TScroller::ThumbToPosition(int thumb, long range) const
{
    return range > BarLimit ? FromBar(thumb, range) : thumb;
}

// Sizes and ranges

void TScroller::SetUnits(int xUnit, int yUnit)
{
    XUnit = std::max(1, xUnit);
    YUnit = std::max(1, yUnit);
    SetPageSize();
}

void TScroller::SetPageSize()
{
    if (!Window || !Window->Handle) return;
    RECT client{};
    ::GetClientRect(Window->Handle, &client);
    // One unit less than fits, at least 1: a client 399 pixels wide (client.right) with 20-pixel
    // units gives 400 ÷ 20 − 1 = 19 units per page.
    XPage = std::max(1L, long((client.right + 1) / XUnit - 1));
    YPage = std::max(1L, long((client.bottom + 1) / YUnit - 1));
    if (HasHSBar) SetBarPage(SB_HORZ, XPage, XRange, XTotalUnits, client.right, XUnit);
    if (HasVSBar) SetBarPage(SB_VERT, YPage, YRange, YTotalUnits, client.bottom, YUnit);
}

void TScroller::SetBarPage(int bar, long page, long range, long totalUnits, int clientExtent, int unit)
{
    // With a total range of units larger than the client, the thumb shows the visible share: the page in
    // units of the bar. Otherwise the bar has a fixed-size thumb (no page).
    const bool proportional = totalUnits > 0 && clientExtent < totalUnits * unit;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    // Only the page is written (SIF_PAGE); above the bar limit it is scaled like positions, so
    // page 1000 in range 100000 becomes 327.
    info.nPage = proportional ? UINT(range > BarLimit ? ToBar(page, range) : page) : 0;
    ::SetScrollInfo(Window->Handle, bar, &info, TRUE);
}

void TScroller::SetRange(long xRange, long yRange)
{
    XRange = std::max(0L, xRange);
    YRange = std::max(0L, yRange);
    // ScrollTo pulls a position beyond the new range back into it; an unchanged position returns
    // early.
    SetSBarRange();
    ScrollTo(XPos, YPos);
}

void TScroller::SetTotalRangeOfUnits(long xTotal, long yTotal)
{
    XTotalUnits = std::max(0L, xTotal);
    YTotalUnits = std::max(0L, yTotal);
    SetSBarRange();
    ScrollTo(XPos, YPos);
}

void TScroller::SetSBarRange()
{
    if (!Window || !Window->Handle) return;
    auto apply = [this](int bar, long range) {
        const int limited = int(std::clamp(range, 0L, BarLimit));
        int min = 0, max = 0;
        ::GetScrollRange(Window->Handle, bar, &min, &max);
        // Writes only when the bar's range differs, so an unchanged range does not redraw the bar;
        // ranges above 32767 are shown as 32767.
        if (min != 0 || max != limited) ::SetScrollRange(Window->Handle, bar, 0, limited, TRUE);
    };
    if (HasHSBar) apply(SB_HORZ, XRange);
    if (HasVSBar) apply(SB_VERT, YRange);
}

// Scrolling

void TScroller::ScrollTo(long x, long y)
{
    if (!Window || !Window->Handle) return;
    // Positions are limited to 0 .. range, not range minus page; an unchanged result neither
    // scrolls nor updates.
    x = std::clamp(x, 0L, XRange);
    y = std::clamp(y, 0L, YRange);
    if (x == XPos && y == YPos) return;
    // The deltas are old minus new: going from XPos 10 to 7 gives dx 3, so the contents move 3 ×
    // XUnit pixels right.
    const long dx = XPos - x, dy = YPos - y;
    // The contents move when the origin follows, or when both moves stay within a page (the rest of the
    // picture is still valid); a longer jump repaints everything.
    if (AutoOrg || (std::labs(dx) < XPage && std::labs(dy) < YPage))
        ::ScrollWindow(Window->Handle, int(dx * XUnit), int(dy * YUnit), nullptr, nullptr);
    else
        ::InvalidateRect(Window->Handle, nullptr, TRUE);
    XPos = x;
    YPos = y;
    ::UpdateWindow(Window->Handle);
}

long TScroller::StepFor(UINT code, int thumb, long current, long line, long page, long range, int bar)
{
    switch (code) {
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBPOSITION: return ThumbToPosition(thumb, range);
    case SB_THUMBTRACK:
        // With track mode off, dragging moves nothing until SB_THUMBPOSITION at release; with it
        // on, the thumb is set to the raw dragged value at once.
        if (!TrackMode) return current;
        if (Window && Window->Handle) ::SetScrollPos(Window->Handle, bar, thumb, TRUE);
        return ThumbToPosition(thumb, range);
    case SB_TOP: return 0;
    case SB_BOTTOM: return range;
    default: return current;
    }
}

void TScroller::ScrollRequest(UINT code, int thumb, bool vertical)
{
    if (vertical) ScrollTo(XPos, StepFor(code, thumb, YPos, YLine, YPage, YRange, SB_VERT));
    else ScrollTo(StepFor(code, thumb, XPos, XLine, XPage, XRange, SB_HORZ), YPos);
}

void TScroller::HScroll(UINT code, int thumbPos) { ScrollRequest(code, thumbPos, false); }
void TScroller::VScroll(UINT code, int thumbPos) { ScrollRequest(code, thumbPos, true); }

void TScroller::AutoScroll()
{
    if (!AutoMode || !Window || !Window->Handle) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(Window->Handle, &cursor);
    RECT client{};
    ::GetClientRect(Window->Handle, &client);
    // One line per 10 pixels beyond an edge, at least one line, at most one page.
    auto move = [](int at, int extent, long line, long page) -> long {
        if (at < 0) return -std::clamp(line * (-at / AutoScrollPixelsPerLine), line, std::max(line, page));
        if (at >= extent)
            return std::clamp(line * ((at - extent) / AutoScrollPixelsPerLine), line, std::max(line, page));
        return 0;
    };
    ScrollBy(move(cursor.x, client.right, XLine, XPage), move(cursor.y, client.bottom, YLine, YPage));
}

// Painting

void TScroller::BeginView(TDC& dc, TRect& rect)
{
    const long x = XPos * XUnit, y = YPos * YUnit;
    if (!AutoOrg || x > BarLimit || y > BarLimit) return;
    dc.SetViewportOrg(TPoint(int(-x), int(-y)));
    // The paint rectangle moves into document coordinates: XPos 5 with 10-pixel units sets the
    // origin to −50 and shifts the rectangle by +50.
    rect.Offset(int(x), int(y));
}

void TScroller::SyncThumb(int bar, int value)
{
    // Needs a window with a handle, which EndView checks; an equal thumb is left alone so the bar
    // is not redrawn.
    if (::GetScrollPos(Window->Handle, bar) != value) ::SetScrollPos(Window->Handle, bar, value, TRUE);
}

void TScroller::EndView()
{
    if (!Window || !Window->Handle) return;
    if (HasHSBar) SyncThumb(SB_HORZ, XRange > BarLimit ? XScrollValue(XPos) : int(XPos));
    if (HasVSBar) SyncThumb(SB_VERT, YRange > BarLimit ? YScrollValue(YPos) : int(YPos));
}

bool TScroller::IsVisibleRect(long x, long y, long w, long h) const
{
    // The visible span is XPos .. XPos + XPage + 1, ends included: with XPos 10 and XPage 19 a
    // rectangle at x 30 counts, one at x 5 with width 5 does not.
    return XPos < x + w && YPos < y + h && XPos + XPage + 1 >= x && YPos + YPage + 1 >= y;
}
