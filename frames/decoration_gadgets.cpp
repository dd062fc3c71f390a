/*
 * Sizes and paints three gadgets that send no command: a separator, the flat drag handle and a
 * status bar's size grip. Each constructor turns shrink-wrapping off and sets a starting
 * rectangle. The separator and the handle also clear their enabled bit, while the grip starts
 * hidden. The separator asks for a square one frame thick, stretched along the window's direction
 * when a length is fixed, and draws its etched line only in flat style.
 */
#include "frames/decoration_gadgets.h"

#include "frames/gadget_window.h"
#include "graphics/dc.h"

#include <algorithm>

// Separator

TSeparatorGadget::TSeparatorGadget(bool blank, int size, int id)
    : TGadget(id, None), blank_(blank), fixedLength_(size < 0 ? -size : 0)
{
    ShrinkWrapWidth = ShrinkWrapHeight = false;
    FillsRow = true;
    Flags &= ~EnabledBit;
    if (size == 0)
        Bounds = TRect(0, 0, 2 * ::GetSystemMetrics(SM_CXFRAME), 100);
    else if (size > 0)
        Bounds = TRect(0, 0, size, size);
}

// Each insertion resets the border to none, whatever style was set before.
void TSeparatorGadget::Inserted() { SetBorderStyle(None); }

void TSeparatorGadget::GetDesiredSize(TSize& size, bool)
{
    const int thickness = 2 * ::GetSystemMetrics(SM_CXFRAME);
    size = TSize(thickness, thickness);
    // With a fixed length of 40 in a horizontal window, the size becomes 40 wide by the frame
    // thickness high.
    if (fixedLength_ && Window) {
        if (Window->GetDirection() == Vertical)
            size.cy = fixedLength_;
        else
            size.cx = fixedLength_;
    }
}

void TSeparatorGadget::Paint(TDC& dc)
{
    if (blank_ || !TGadgetWindow::GetFlatStyle() || !Window || !Window->Handle) return;
    RECT client{};
    ::GetClientRect(Window->Handle, &client);
    const int midX = Bounds.Width() / 2, midY = Bounds.Height() / 2;
    TRect line;
    bool horizontalLine = false;
    switch (Window->GetDirection()) {
    case Horizontal: {
        // Across the window's height less the frame metric at each end.
        const int inset = ::GetSystemMetrics(SM_CYFRAME);
        // The origin is the gadget's top-left, so Bounds.top is subtracted to make the line run
        // from the frame metric below the client top to the frame metric above its bottom.
        line = TRect(midX - 1, inset - Bounds.top, midX + 1, client.bottom - inset - Bounds.top);
        break;
    }
    case Vertical: {
        const int inset = ::GetSystemMetrics(SM_CXFRAME);
        line = TRect(inset - Bounds.left, midY - 1, client.right - inset - Bounds.left, midY + 1);
        horizontalLine = true;
        break;
    }
    case Rectangular:
        if (RowExtent < 0) {
            // Alone in its row: across the row.
            line = TRect(-Bounds.left, midY - 1, -Bounds.left - RowExtent, midY + 1);
            horizontalLine = true;
        } else {
            // Otherwise a vertical line RowExtent long, centred on the gadget: with RowExtent 20
            // and midY 10 it runs from 0 to 20.
            line = TRect(midX - 1, midY - RowExtent / 2, midX + 1, midY - RowExtent / 2 + RowExtent);
        }
        break;
    }
    // The line rectangle is 2 pixels thick around the middle; the etched edge goes on its top side
    // for a horizontal line and on its left side for a vertical one.
    dc.DrawEdge(line, EDGE_ETCHED, horizontalLine ? BF_TOP : BF_LEFT);
}

// Flat handle

TFlatHandleGadget::TFlatHandleGadget() : TGadget(HandleId, None)
{
    CollapsesWhenWrapped = true;
    FillsRow = true;
    ShrinkWrapWidth = ShrinkWrapHeight = false;
    Bounds = TRect(0, 0, Side, Side);
    Flags &= ~EnabledBit;
}

void TFlatHandleGadget::Paint(TDC& dc)
{
    // Two raised bars, 3 pixels thick and 4 apart, across the bar and a little beyond the gadget.
    const bool vertical = Window && Window->GetDirection() == Vertical;
    const int overhang = ::GetSystemMetrics(vertical ? SM_CXFRAME : SM_CYFRAME) / 2;
    // With Side 9, the bars cover 1 to 4 and 5 to 8, inside the gadget.
    for (int start : {1, 5}) {
        TRect bar = vertical ? TRect(-overhang, start, Bounds.Width() + overhang, start + 3)
                             : TRect(start, -overhang, start + 3, Bounds.Height() + overhang);
        dc.DrawEdge(bar, BDR_RAISEDINNER, BF_RECT);
    }
}

// Size grip

TSizeGripGadget::TSizeGripGadget(int id) : TGadget(id, None)
{
    ShrinkWrapWidth = ShrinkWrapHeight = false;
    // The grip starts hidden and only shows once SetVisible(true) is called.
    SetVisible(false);
    // The square's side is the larger of the two scroll-bar metrics.
    const int side = std::max(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    Bounds = TRect(0, 0, side, side);
}

void TSizeGripGadget::Paint(TDC& dc)
{
    TRect inner;
    GetInnerRect(inner);
    inner.right += 1, inner.bottom += 1;
    dc.DrawFrameControl(inner, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}
