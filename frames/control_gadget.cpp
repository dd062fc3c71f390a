/*
 * Hosts a real child window as a gadget. Inserted reparents the control to the gadget window.
 * Created makes and shows its window and gives it a tool tip tool, and Removed takes that tool
 * away again. Sizing follows the control's window rectangle, or its creation attributes before the
 * window exists, and placement moves it inside the gadget's bounds.
 */
#include "frames/control_gadget.h"

#include "controls/tool_info.h"
#include "controls/tooltip.h"
#include "frames/gadget_window.h"

TControlGadget::TControlGadget(TWindow& control, int borderStyle) : TGadget(int(control.Attr.Id), borderStyle), control_(control)
{
}

void TControlGadget::Inserted()
{
    if (control_.GetParentObject() != Window) control_.SetParent(Window);
}

TSize TControlGadget::ControlSize() const
{
    // Once the control has a window, its actual size is used; before that, the width and height
    // from its creation attributes.
    if (control_.Handle) {
        RECT r{};
        ::GetWindowRect(control_.Handle, &r);
        return TSize(r.right - r.left, r.bottom - r.top);
    }
    return TSize(control_.Attr.W, control_.Attr.H);
}

void TControlGadget::Created()
{
    if (!Window || !Window->Handle) return;
    if (!control_.Handle) {
        control_.Create();
        ::ShowWindow(control_.Handle, SW_SHOWNA);
    }
    TTooltip* tip = TGadgetWindow::GetTooltip();
    // hasTool_ keeps a repeated Created from adding the same tool twice.
    if (tip && tip->Handle && control_.Handle && !hasTool_) {
        TToolInfo tool(Window->Handle, control_.Handle);
        tip->AddTool(tool);
        hasTool_ = true;
    }
}

void TControlGadget::Removed()
{
    TTooltip* tip = TGadgetWindow::GetTooltip();
    if (hasTool_ && tip && Window && control_.Handle) tip->DeleteTool(TToolInfo(Window->Handle, control_.Handle));
    hasTool_ = false;
}

void TControlGadget::GetDesiredSize(TSize& size, bool horizontal)
{
    TGadget::GetDesiredSize(size, horizontal);
    const TSize control = ControlSize();
    if (ShrinkWrapWidth) size.cx += control.cx;
    if (ShrinkWrapHeight) size.cy += control.cy;
    int left, right, top, bottom;
    GetOuterSizes(left, right, top, bottom);
    // A fixed size replaces the control's size but keeps the outer sizes: outer 2 and 2 with a
    // fixed width of 80 gives 84.
    if (fixedWidth_ >= 0) size.cx = left + right + fixedWidth_;
    if (fixedHeight_ >= 0) size.cy = top + bottom + fixedHeight_;
}

void TControlGadget::SetBounds(const TRect& bounds)
{
    TGadget::SetBounds(bounds);
    int left, right, top, bottom;
    GetOuterSizes(left, right, top, bottom);
    // Each side is inset by half the summed outer sizes: left 3 and right 1 give dx 2, so the
    // control sits 2 pixels in from both edges.
    const int dx = (left + right) / 2, dy = (top + bottom) / 2;
    const TRect inset(bounds.left + dx, bounds.top + dy, bounds.right - dx, bounds.bottom - dy);
    // Without a window, the rectangle goes into the creation attributes, so the control is later
    // created in place.
    if (control_.Handle)
        ::MoveWindow(control_.Handle, inset.left, inset.top, inset.Width(), inset.Height(), TRUE);
    else
        control_.Attr.X = inset.left, control_.Attr.Y = inset.top, control_.Attr.W = inset.Width(), control_.Attr.H = inset.Height();
}
