#pragma once
// DC: drawing with inclusive rectangles, where the right and bottom coordinates belong to the shape, on
// top of a TDC (whose rectangles, like the graphics layer's, exclude them).
//
// Lines include their end point: the graphics layer's line is drawn one step further in the direction of
// travel on each axis. A line from a point to itself draws that point. Frames never draw outside their
// rectangle, also when it is one or two pixels wide or high.

#include "graphics/dc.h"

class DC {
public:
    explicit DC(TDC& dc) : dc_(dc) {}

    TDC& GetDC() const { return dc_; }
    operator TDC&() const { return dc_; }

    // Inclusive to exclusive (right and bottom + 1) and back.
    static TRect KxToWindows(const TRect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }
    static TRect WindowsToKx(const TRect& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawHLine(int x1, int y, int x2) { DrawLine(x1, y, x2, y); }
    void DrawVLine(int x, int y1, int y2) { DrawLine(x, y1, x, y2); }

    // Four lines in the current pen: top from l+1 to r-1, right from t to b, bottom from r-1 to l+1, left
    // from b to t.
    void DrawFrame(int l, int t, int r, int b);
    void DrawFrame(const TRect& r) { DrawFrame(r.left, r.top, r.right, r.bottom); }
    void DrawWFrame(int x, int y, int w, int h) { DrawFrame(x, y, x + w - 1, y + h - 1); }

    enum TFrameFlags : unsigned {
        FramePen = 1,     // a frame in the current pen
        FrameSunken = 2,  // shadow above and left, highlight below and right
        FrameRaised = 4,  // highlight above and left, shadow below and right
    };
    // Each part drawn shrinks `r` by one on every side, so `r` ends as the area inside.
    void DrawFrame(TRect& r, unsigned flags);

    // Fills the rectangle with `brush` unless the background slot paints it with a bitmap first
    // (PaintBitmapBackground). A null brush fills nothing.
    void DrawRect(const TRect& r, HBRUSH brush, int backgroundSlot = -1);
    void DrawWRect(int x, int y, int w, int h, HBRUSH brush, int backgroundSlot = -1)
    {
        DrawRect(TRect(x, y, x + w - 1, y + h - 1), brush, backgroundSlot);
    }
    // The outer rectangle except the hole, as the bands above, left of, right of and below the hole. The
    // hole is first limited to the outer rectangle; one that misses it leaves the whole rectangle filled.
    void DrawRectHole(const TRect& outer, const TRect& hole, HBRUSH brush, int backgroundSlot = -1);

    // The bitmap is a strip of `cells` equal cells side by side; copies cell `index` (width = bitmap width
    // / cells, full height) to (x, y). False when the index is outside the strip or the copy fails.
    bool DrawBitmap(const TBitmap& bitmap, int x, int y, int cells = 1, int index = 0, DWORD rop = SRCCOPY);
    // The same for a bitmap resource, loaded for the call.
    bool DrawBitmap(HINSTANCE module, int resId, int x, int y, int cells = 1, int index = 0, DWORD rop = SRCCOPY);

private:
    TDC& dc_;
};
