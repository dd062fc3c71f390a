/*
 * Paints a classic border around a frame rectangle and measures it. The style picks a system edge
 * kind or a plain window-frame line. The side mask limits which sides are drawn and which sides
 * GetInnerRect shrinks. Thickness gives the pixel width shared by the painting and the inner
 * rectangle.
 */
#include "graphics/ui_border.h"

int TUIBorder::Thickness(TStyle style)
{
    switch (style) {
    case Plain:
    case Raised:
    case Recessed: return 1;
    case Embossed:
    case Grooved:
    case ButtonUp:
    case ButtonDn:
    case WndRaised:
    case WndRecessed:
    case WellSet: return 2;
    // None and any value outside the enum fall here, so GetInnerRect returns the frame unchanged.
    default: return 0;
    }
}

TRect TUIBorder::GetInnerRect() const
{
    const int t = Thickness(style_);
    TRect inner = frame_;
    // Only the sides in the mask shrink. For example, frame (0,0,100,50) as ButtonUp with
    // BF_LEFT|BF_TOP gives (2,2,100,50).
    if (sides_ & BF_LEFT) inner.left += t;
    if (sides_ & BF_TOP) inner.top += t;
    if (sides_ & BF_RIGHT) inner.right -= t;
    if (sides_ & BF_BOTTOM) inner.bottom -= t;
    return inner;
}

bool TUIBorder::DrawEdge(TDC& dc, const TRect& frame, UINT edge, UINT flags)
{
    // Works on a copy, so the caller's frame stays as it was whatever the DC call does with its
    // rectangle.
    TRect r = frame;
    return dc.DrawEdge(r, edge, flags);
}

void TUIBorder::Paint(TDC& dc) const
{
    // Any flags in sides_ beyond the four side bits are dropped here, so each case adds only its
    // own flags, such as BF_SOFT.
    const UINT sides = sides_ & BF_RECT;
    auto plainFrame = [&](const TRect& r) {
        const TBrush brush(TColor::SysWindowFrame);
        // With all four sides one FrameRect does the job. Otherwise each chosen side is a separate
        // one-pixel strip along the rectangle's edge.
        if (sides == BF_RECT) {
            dc.FrameRect(r, brush);
            return;
        }
        if (sides & BF_LEFT) dc.FillRect(TRect(r.left, r.top, r.left + 1, r.bottom), brush);
        if (sides & BF_TOP) dc.FillRect(TRect(r.left, r.top, r.right, r.top + 1), brush);
        if (sides & BF_RIGHT) dc.FillRect(TRect(r.right - 1, r.top, r.right, r.bottom), brush);
        if (sides & BF_BOTTOM) dc.FillRect(TRect(r.left, r.bottom - 1, r.right, r.bottom), brush);
    };
    switch (style_) {
    case Plain: plainFrame(frame_); break;
    case Raised: DrawEdge(dc, frame_, BDR_RAISEDINNER, sides); break;
    case Recessed: DrawEdge(dc, frame_, BDR_SUNKENOUTER, sides); break;
    case Embossed: DrawEdge(dc, frame_, EDGE_BUMP, sides); break;
    case Grooved: DrawEdge(dc, frame_, EDGE_ETCHED, sides); break;
    case ButtonUp: DrawEdge(dc, frame_, EDGE_RAISED, sides | BF_SOFT); break;
    case ButtonDn: DrawEdge(dc, frame_, EDGE_SUNKEN, sides | BF_SOFT); break;
    case WndRaised: DrawEdge(dc, frame_, EDGE_RAISED, sides); break;
    case WndRecessed: DrawEdge(dc, frame_, EDGE_SUNKEN, sides); break;
    // A 1-pixel sunken edge and then a plain frame one pixel inside it, on the same sides, make up
    // the 2 pixels Thickness gives WellSet.
    case WellSet: {
        DrawEdge(dc, frame_, BDR_SUNKENOUTER, sides);
        TRect inner = frame_;
        if (sides & BF_LEFT) ++inner.left;
        if (sides & BF_TOP) ++inner.top;
        if (sides & BF_RIGHT) --inner.right;
        if (sides & BF_BOTTOM) --inner.bottom;
        plainFrame(inner);
        break;
    }
    default: break;
    }
}
