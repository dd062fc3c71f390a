#pragma once
// TScroller: scrolls the client area of one window in units. It keeps the position and the range (in
// units) on both axes, the unit size in pixels, the line and page steps, and drives the window's own
// scroll bars (WS_HSCROLL, WS_VSCROLL). The window core calls it on WM_SIZE (page and bar ranges), on
// WM_HSCROLL/WM_VSCROLL from the window's own bars, and around every paint (BeginView moves the origin so
// that the window paints in document coordinates; EndView brings the bars' thumbs up to date).
//
// The system's scroll bars hold at most 32767: a larger range is shown scaled (XScrollValue, XRangeValue).

#include "core/window_parts.h"
#include "platform/win32.h"

class TWindow;

class TScroller : public TScrollerBase {
public:
    static constexpr long BarLimit = 32767;  // the largest range a system scroll bar holds

    TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);

    // The window core's side.
    void SetWindow(TWindow* window) override;
    void SetSBarRange() override;
    void SetPageSize() override;
    void BeginView(TDC& dc, TRect& rect) override;
    void EndView() override;
    void VScroll(UINT code, int thumbPos) override;
    void HScroll(UINT code, int thumbPos) override;

    // Unit sizes in pixels (below 1 taken as 1); the pages follow the client size.
    void SetUnits(int xUnit, int yUnit);
    void SetRange(long xRange, long yRange);
    void SetTotalRangeOfUnits(long xTotal, long yTotal);
    virtual void ScrollTo(long x, long y);
    void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
    // Scrolls while the cursor is outside the client area: a line per 10 pixels beyond the edge, at
    // least one line and at most one page.
    void AutoScroll();
    bool IsAutoMode() const { return AutoMode; }
    void SetAutoMode(bool on) { AutoMode = on; }
    void SetTrackMode(bool on) { TrackMode = on; }
    void SetAutoOrg(bool on) { AutoOrg = on; }
    // Whether a rectangle (in units) meets the visible part.
    bool IsVisibleRect(long x, long y, long w, long h) const;
    // A position in units as a value of the system bar (0 .. 32767), and back.
    int XScrollValue(long v) const { return ToBar(v, XRange); }
    int YScrollValue(long v) const { return ToBar(v, YRange); }
    long XRangeValue(int v) const { return FromBar(v, XRange); }
    long YRangeValue(int v) const { return FromBar(v, YRange); }

    TWindow* Window = nullptr;
    long XPos = 0, YPos = 0;
    long XRange = 0, YRange = 0;
    long XTotalUnits = 0, YTotalUnits = 0;
    int XUnit = 1, YUnit = 1;
    long XLine = 1, YLine = 1;
    long XPage = 1, YPage = 1;
    bool AutoMode = true, TrackMode = true, AutoOrg = true;
    bool HasHSBar = false, HasVSBar = false;

protected:
    // The position a thumb value of the system bar stands for (range 32768 or more: scaled).
    virtual long ThumbToPosition(int thumb, long range) const;
    // Sets a bar's thumb when it differs.
    void SyncThumb(int bar, int value);
    // A line or page step, or the thumb, on one axis: the new position, or `current` when the code
    // moves nothing.
    long StepFor(UINT code, int thumb, long current, long line, long page, long range, int bar);
    void ScrollRequest(UINT code, int thumb, bool vertical);

private:
    static int ToBar(long v, long range);
    static long FromBar(int v, long range);
    void SetBarPage(int bar, long page, long range, long totalUnits, int clientExtent, int unit);
};
