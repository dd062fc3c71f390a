#include "graphics/ui_handle.h"

namespace {

inline constexpr int ArrowCursor = 32000;
inline constexpr int MoveCursor = 32002;
inline constexpr int SizeNSCursor = 32003;
inline constexpr int SizeWECursor = 32004;
inline constexpr int SizeNESWCursor = 32005;
inline constexpr int SizeNWSECursor = 32006;

inline constexpr TUIHandle::TWhere AllGrapples[] = {TUIHandle::TopLeft, TUIHandle::Top, TUIHandle::TopRight,
                                                    TUIHandle::Left, TUIHandle::Right, TUIHandle::BottomLeft,
                                                    TUIHandle::Bottom, TUIHandle::BottomRight};

}  // namespace

TRect TUIHandle::GetBoundingRect() const
{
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
    default: return {};
    }
    return {x, y, x + t, y + t};
}

void TUIHandle::Paint(TDC& dc) const
{
    const int saved = dc.SaveDC();
    dc.SelectStockObject(NULL_BRUSH);
    if (style_ & DashFramed) {
        const TPen pen(TColor::Black, 1, PS_DOT);
        dc.SelectObject(pen);
        dc.Rectangle(frame_);
        dc.RestorePen();
    } else if (style_ & Framed) {
        const TPen pen(TColor::Black, 1, PS_SOLID);
        dc.SelectObject(pen);
        // Nested 1-pixel frames, inward when the grapples are inside and outward when they are outside.
        for (int i = 0; i < thickness_; ++i)
            dc.Rectangle((style_ & HandlesOut) ? frame_.InflatedBy(i + 1, i + 1) : frame_.InflatedBy(-i, -i));
        dc.RestorePen();
    }
    if (style_ & Grapples) {
        const TPen pen(TColor::Black);
        const TBrush brush(TColor::Black);
        dc.SelectObject(pen);
        dc.SelectObject(brush);
        for (TWhere where : AllGrapples) dc.Rectangle(GrappleRect(where));
        dc.RestorePen();
        dc.RestoreBrush();
    }
    dc.RestoreObjects();
    dc.RestoreDC(saved);
}

TUIHandle::TWhere TUIHandle::HitTest(const TPoint& point) const
{
    if (style_ & Grapples)
        for (TWhere where : AllGrapples)
            if (GrappleRect(where).Contains(point)) return where;
    return frame_.Contains(point) ? Inside : Outside;
}

int TUIHandle::GetCursorId(TWhere where)
{
    switch (where) {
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
