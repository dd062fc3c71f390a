// TScrollerBar: painting. The buttons are the system's scroll arrows; the corridor has the scroll-bar
// colour, darkened where it is held down; the thumb is a raised face with the icon in its middle. Every
// pixel of the bar is painted, so the background is never erased.

#include "controls/scroller_bar.h"

#include "graphics/dc.h"

namespace {

void Fill(HDC dc, const TRect& r, int colorIndex)
{
    if (!r.IsEmpty()) ::FillRect(dc, &r, ::GetSysColorBrush(colorIndex));
}

// The built-in zoom mark: a lens with a handle, in the button text colour.
void PaintZoomMark(HDC dc, const TRect& r)
{
    const HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(dc, r.left, r.top, r.left + 8, r.top + 8);
    ::MoveToEx(dc, r.left + 7, r.top + 7, nullptr);
    ::LineTo(dc, r.right, r.bottom);
    ::MoveToEx(dc, r.left + 2, r.top + 4, nullptr);
    ::LineTo(dc, r.left + 7, r.top + 4);
    ::MoveToEx(dc, r.left + 4, r.top + 2, nullptr);
    ::LineTo(dc, r.left + 4, r.top + 7);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

}  // namespace

void TScrollerBar::Paint(TDC& dc, bool, TRect&, void*)
{
    const HDC hdc = dc.GetHandle();
    // 1. What no region covers (a bar too short for its parts) in the corridor colour.
    Fill(hdc, TRect(0, 0, Attr.W, Attr.H), COLOR_SCROLLBAR);
    // 2. The buttons.
    PaintButton(dc, rgPrevButton);
    PaintButton(dc, rgNextButton);
    // 3. The corridor parts, dark while held with the cursor over them.
    Fill(hdc, geometry_.Before(), pressed_ == rgBefore && overRegion_ ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR);
    Fill(hdc, geometry_.After(), pressed_ == rgAfter && overRegion_ ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR);
    // 4. The thumb and its icon.
    TRect thumb = geometry_.Thumb();
    if (!thumb.IsEmpty()) {
        ::DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        if (thumbIcon_) PaintIcon(dc);  // with nothing to scroll too: the icon still zooms
    }
}

void TScrollerBar::PaintButton(TDC& dc, ERegion region) const
{
    TRect r = GetRegionRect(region);
    if (r.IsEmpty()) return;
    const bool prev = region == rgPrevButton;
    UINT state = horizontal_ ? (prev ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) : (prev ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
    if (pressed_ == region && overRegion_) state |= DFCS_PUSHED | DFCS_FLAT;
    if (!(prev ? prevEnabled_ : nextEnabled_)) state |= DFCS_INACTIVE;
    ::DrawFrameControl(dc.GetHandle(), &r, DFC_SCROLL, state);
}

void TScrollerBar::PaintIcon(TDC& dc) const
{
    const TRect& icon = geometry_.Icon();
    if (icon_) ::DrawIconEx(dc.GetHandle(), icon.left, icon.top, icon_, icon.Width(), icon.Height(), 0, nullptr, DI_NORMAL);
    else PaintZoomMark(dc.GetHandle(), icon);
}
