// WindowScroller: pixel scrolling with half a window of overscroll and begin/end callbacks.

#include "controls/window_scroller.h"

#include "core/window.h"

#include <algorithm>

// Unit size 1 on both axes makes positions and ranges pixels.
WindowScroller::WindowScroller(TWindow* window, long xRange, long yRange) : TScroller(window, 1, 1, xRange, yRange) {}

void WindowScroller::SetProc(TProc begin, TProc end, void* data)
{
    begin_ = begin;
    end_ = end;
    data_ = data;
}

void WindowScroller::ScrollTo(long x, long y)
{
    if (!Window || !Window->Handle) return;
    RECT client{};
    ::GetClientRect(Window->Handle, &client);
    // Half a window may scroll past the end; a window wider than twice the range still stops at 0.
    const long xMax = std::max(0L, XRange - client.right / 2);
    const long yMax = std::max(0L, YRange - client.bottom / 2);
    // Example: XRange 1000 and client width 400 limit x to 0 .. 800; width 2400 limits it to 0 ..
    // 0.
    x = std::clamp(x, 0L, xMax);
    y = std::clamp(y, 0L, yMax);
    // An unchanged position neither scrolls nor repaints.
    if (x == XPos && y == YPos) return;
    // Moving from x 300 to 500 gives dx -200, shifting the contents 200 pixels left.
    const long dx = XPos - x, dy = YPos - y;
    ::ScrollWindow(Window->Handle, int(dx), int(dy), nullptr, nullptr);
    XPos = x;
    YPos = y;
    ::UpdateWindow(Window->Handle);
}

long WindowScroller::ThumbToPosition(int thumb, long range) const
{
    // Small ranges map the thumb one to one.
    if (range <= BarLimit) return thumb;
    return long((static_cast<long long>(thumb) * range * 32769) >> 30);
}

void WindowScroller::Request(UINT code, int thumbPos, bool vertical)
{
    // Other codes such as SB_THUMBPOSITION scroll without starting a series.
    const bool step = code == SB_LINEUP || code == SB_LINEDOWN || code == SB_PAGEUP || code == SB_PAGEDOWN ||
                      code == SB_THUMBTRACK;
    if (step && !inSeries_) {
        inSeries_ = true;
        if (begin_) begin_(this, data_);
    }
    // End-scroll calls the end procedure even outside a series and never reaches ScrollRequest.
    if (code == SB_ENDSCROLL) {
        inSeries_ = false;
        if (end_) end_(this, data_);
        return;
    }
    ScrollRequest(code, thumbPos, vertical);
}

void WindowScroller::HScroll(UINT code, int thumbPos) { Request(code, thumbPos, false); }
void WindowScroller::VScroll(UINT code, int thumbPos) { Request(code, thumbPos, true); }

void WindowScroller::SetScrollPos(int bar, int pos, bool redraw)
{
    if (!Window || !Window->Handle) return;
    // Skipping an unchanged thumb avoids a needless bar redraw.
    if (::GetScrollPos(Window->Handle, bar) != pos) ::SetScrollPos(Window->Handle, bar, pos, redraw ? TRUE : FALSE);
}
