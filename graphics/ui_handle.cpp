/*
 * Lays out, paints and hit-tests a sizing frame with eight grapples. GrappleRect is the one place
 * square positions are computed, and Paint, HitTest and the clip exclusions all use it. The style
 * bits decide whether grapples sit inside or outside the frame, and whether the frame is solid,
 * dotted or absent. GetCursorId maps a hit-test result to a framework cursor number.
 */
#include "graphics/ui_handle.h"

namespace {

// The framework cursor numbers GetCursorId returns.
inline constexpr int ArrowCursor = 32000;
inline constexpr int MoveCursor = 32002;
inline constexpr int SizeNSCursor = 32003;
inline constexpr int SizeWECursor = 32004;
inline constexpr int SizeNESWCursor = 32005;
inline constexpr int SizeNWSECursor = 32006;

// HitTest takes the first match in this order, which decides between squares that overlap on small
// frames.
inline constexpr TUIHandle::TWhere AllGrapples[] = {TUIHandle::TopLeft, TUIHandle::Top, TUIHandle::TopRight,
                                                    TUIHandle::Left, TUIHandle::Right, TUIHandle::BottomLeft,
                                                    TUIHandle::Bottom, TUIHandle::BottomRight};

}  // namespace

TRect TUIHandle::GetBoundingRect() const
{
    // Outside grapples stick out by the full thickness on every side.
    return (style_ & HandlesOut) ? frame_.InflatedBy(thickness_, thickness_) : frame_;
}

TRect TUIHandle::GrappleRect(TWhere where) const
{
    const int t = thickness_;
    const bool out = (style_ & HandlesOut) != 0;
    const int left = out ? frame_.left - t : frame_.left;
    const int right = out ? frame_.right : frame_.right - t;
    const int top = out ? frame_.top - t : frame_.top;
    const int bottom = out ? frame_.bottom : frame_.bottom - t;
    // For example, frame (0,0,100,60) with thickness 5 gives midX 47 and midY 27, so Top is
    // (47,0,52,5). With grapples inside, right is 95 and bottom is 55; with grapples outside, left
    // is -5 and top is -5.
    const int midX = frame_.left + (frame_.Width() - t) / 2;
    const int midY = frame_.top + (frame_.Height() - t) / 2;
    int x = left, y = top;
    switch (where) {
    case TopLeft: break;
    case Top: x = midX; break;
    case TopRight: x = right; break;
    case Left: y = midY; break;
    case Right: x = right; y = midY; break;
    case BottomLeft: y = bottom; break;
    case Bottom: x = midX; y = bottom; break;
    case BottomRight: x = right; y = bottom; break;
    // Inside, Outside and other values have no square, so they give an empty rectangle.
    default: return {};
    }
    return {x, y, x + t, y + t};
}

void TUIHandle::Paint(TDC& dc) const
{
    // 1. The frame, with the grapples' squares clipped out: in an inverting mix mode a pixel painted
    //    twice would come back, leaving holes.
    if (style_ & (Framed | DashFramed)) {
        // Saving the DC lets RestoreDC undo the grapple exclusions, so the grapples painted
        // afterwards are not clipped.
        const int saved = dc.SaveDC();
        if (style_ & Grapples)
            for (TWhere where : AllGrapples) dc.ExcludeClipRect(GrappleRect(where));
        {
            const TPen pen(TColor::Black, 1, (style_ & DashFramed) ? PS_DOT : PS_SOLID);
            const TObjectSelection usePen(dc, pen);
            // The hollow brush makes Rectangle draw only the outline.
            const TObjectSelection hollow(dc, ::GetStockObject(NULL_BRUSH));
            if (style_ & DashFramed) {
                dc.Rectangle(frame_);
            } else {
                // Nested 1-pixel frames, inward when the grapples are inside, outward when outside.
                for (int i = 0; i < thickness_; ++i)
                    dc.Rectangle((style_ & HandlesOut) ? frame_.InflatedBy(i + 1, i + 1) : frame_.InflatedBy(-i, -i));
            }
        }
        dc.RestoreDC(saved);
    }
    // 2. The grapples, solid.
    if (style_ & Grapples) {
        const TPen pen(TColor::Black);
        const TBrush brush(TColor::Black);
        const TObjectSelection usePen(dc, pen);
        // A solid pen and brush make each Rectangle a filled square.
        const TObjectSelection useBrush(dc, brush);
        for (TWhere where : AllGrapples) dc.Rectangle(GrappleRect(where));
    }
}

TUIHandle::TWhere TUIHandle::HitTest(const TPoint& point) const
{
    // Grapples are tested before the frame, so a grapple inside the frame reports its place rather
    // than Inside. Without the Grapples style only Inside or Outside can come back.
    if (style_ & Grapples)
        for (TWhere where : AllGrapples)
            if (GrappleRect(where).Contains(point)) return where;
    return frame_.Contains(point) ? Inside : Outside;
}

int TUIHandle::GetCursorId(TWhere where)
{
    switch (where) {
    // Opposite corners share a diagonal cursor, and opposite edge midpoints share a straight one.
    case TopLeft:
    case BottomRight: return SizeNWSECursor;
    case TopRight:
    case BottomLeft: return SizeNESWCursor;
    case Top:
    case Bottom: return SizeNSCursor;
    case Left:
    case Right: return SizeWECursor;
    case Inside: return MoveCursor;
    default: return ArrowCursor;
    }
}
