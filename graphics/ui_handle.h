#pragma once
// TUIHandle: the sizing-handle frame drawn around a selected or tracked rectangle: a solid or dotted frame
// and eight small squares (grapples) at the corners and edge midpoints, inside or outside the frame.
// It paints in the DC's current mix mode, so drawing it twice in a not-XOR mode erases it.

#include "graphics/dc.h"

#include <algorithm>

class TUIHandle {
public:
    enum TStyle : unsigned {
        HandlesIn = 0x0,   // grapples inside the frame
        HandlesOut = 0x1,  // grapples outside the frame
        Framed = 0x2,      // a solid frame as wide as the thickness
        DashFramed = 0x4,  // a 1-pixel dotted frame
        Grapples = 0x8,    // the eight squares
    };
    enum TWhere { Outside = -1, Inside = 0, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

    TUIHandle(const TRect& frame, unsigned style = Grapples | DashFramed, int thickness = 5)
        : frame_(frame), style_(style), thickness_(std::max(1, thickness)) {}

    const TRect& GetFrame() const { return frame_; }
    void MoveTo(const TRect& frame) { frame_ = frame; }
    // The area painted: the frame, grown by the thickness when the grapples are outside.
    TRect GetBoundingRect() const;
    // The square of one grapple (TopLeft .. BottomRight).
    TRect GrappleRect(TWhere where) const;

    void Paint(TDC& dc) const;
    // A grapple under the point, else Inside or Outside the frame.
    TWhere HitTest(const TPoint& point) const;
    // The framework's cursor number for a place: sizing arrows for grapples, the four-way arrow inside,
    // the plain arrow outside.
    static int GetCursorId(TWhere where);

private:
    TRect frame_;
    unsigned style_;
    int thickness_;
};
