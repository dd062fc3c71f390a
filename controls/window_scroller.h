#pragma once
// WindowScroller: a TScroller in pixels (unit size 1) that may scroll half a window past the end, and
// tells its client when a series of scroll steps begins and ends (for instance to hide a caret or to
// defer an expensive repaint). A series begins with the first line or page step or thumb move and ends
// with the scroll bar's end-scroll code.

#include "controls/scroller.h"

class WindowScroller : public TScroller {
public:
    using TProc = void (*)(WindowScroller* scroller, void* data);

    WindowScroller(TWindow* window, long xRange, long yRange);

    void SetProc(TProc begin, TProc end, void* data);
    // Limits x to 0 .. range x - client width / 2 and y likewise (never below 0).
    void ScrollTo(long x, long y) override;
    void HScroll(UINT code, int thumbPos) override;
    void VScroll(UINT code, int thumbPos) override;
    // Sets a bar's thumb when it differs.
    void SetScrollPos(int bar, int pos, bool redraw);
    bool InSeries() const { return inSeries_; }

protected:
    // Ranges of 32768 or more: thumb × range × 32769 ÷ 2^30 (the bar's 0 .. 32767 over the range).
    long ThumbToPosition(int thumb, long range) const override;

private:
    void Request(UINT code, int thumbPos, bool vertical);

    TProc begin_ = nullptr;
    TProc end_ = nullptr;
    void* data_ = nullptr;
    bool inSeries_ = false;
};
