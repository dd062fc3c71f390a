/*
 * Implements the base gadget: border and margin bookkeeping, layout answers, tool tip tools and
 * mouse defaults. Changing the border style, margins or size, or the borders with relayout, tells
 * the owning window through GadgetChangedSize. Outer sizes combine margins, converted with the
 * window's font height, and border counts scaled by the system border metric. Tool tip tools are
 * keyed by window handle and gadget id: added in Created, moved in Moved and deleted in Removed,
 * never for reserved ids. Invalidation takes gadget coordinates and offsets them by Bounds into
 * window coordinates.
 */
#include "frames/gadget.h"

#include "controls/tool_info.h"
#include "controls/tooltip.h"
#include "frames/gadget_window.h"
#include "graphics/dc.h"
#include "graphics/ui_border.h"

namespace {

int BorderThickness(int style)
{
    // Styles 1 to 3 are one unit thick, 4 to 9 two, and anything else none.
    if (style >= 1 && style <= 3) return 1;
    if (style >= 4 && style <= 9) return 2;
    return 0;
}

}  // namespace

// AltId starts equal to Id until SetAltCommand changes it.
TGadget::TGadget(int id, int borderStyle) : Id(id), AltId(id) { SetBorderStyle(borderStyle); }

TGadget::~TGadget()
{
    // A gadget deleted while still in a window leaves it first, so the window holds no dangling pointer.
    if (Window) Window->Remove(*this);
}

void TGadget::SetBorderStyle(int style)
{
    BorderStyle = style;
    // The thickness is the same on all four sides: Grooved (5) gives 2 units each.
    const auto thickness = static_cast<unsigned char>(BorderThickness(style));
    Borders = TBorders{thickness, thickness, thickness, thickness};
    if (Window) Window->GadgetChangedSize(*this);
}

void TGadget::SetBorders(const TBorders& borders, bool relayout)
{
    Borders = borders;
    // With relayout false the window is not told, so the layout keeps the old size until something
    // else triggers it.
    if (relayout && Window) Window->GadgetChangedSize(*this);
}

void TGadget::SetMargins(const TGadgetMargins& margins)
{
    Margins = margins;
    if (Window) Window->GadgetChangedSize(*this);
}

void TGadget::SetSize(const TSize& size)
{
    Bounds.right = Bounds.left + size.cx;
    Bounds.bottom = Bounds.top + size.cy;
    if (Window) Window->GadgetChangedSize(*this);
}

void TGadget::SetShrinkWrap(bool width, bool height) { ShrinkWrapWidth = width, ShrinkWrapHeight = height; }

void TGadget::SetEnabled(bool enabled)
{
    // An unchanged state returns early, so there is no repaint.
    if (GetEnabled() == enabled) return;
    enabled ? Flags |= EnabledBit : Flags &= ~EnabledBit;
    Invalidate(true);
}

void TGadget::GetOuterSizes(int& left, int& right, int& top, int& bottom) const
{
    left = right = top = bottom = 0;
    // Without a window there is no font height to convert the margins, so all four stay 0.
    if (!Window) return;
    Margins.GetPixels(left, right, top, bottom, Window->GetFontHeight());
    const int bx = ::GetSystemMetrics(SM_CXBORDER), by = ::GetSystemMetrics(SM_CYBORDER);
    // Border counts scale by the system border metric: with metric 1 and Borders.Left 2, left
    // grows by 2.
    left += Borders.Left * bx, right += Borders.Right * bx;
    top += Borders.Top * by, bottom += Borders.Bottom * by;
}

void TGadget::GetInnerRect(TRect& rect) const
{
    int left, right, top, bottom;
    GetOuterSizes(left, right, top, bottom);
    // Bounds of 40 by 20 with outer sizes of 3 on every side give (3, 3, 37, 17).
    rect = TRect(left, top, Bounds.Width() - right, Bounds.Height() - bottom);
}

void TGadget::GetDesiredSize(TSize& size, bool)
{
    int left, right, top, bottom;
    GetOuterSizes(left, right, top, bottom);
    // A shrink-wrapped dimension reports only the outer sizes; derived gadgets add their content
    // on top, as the control gadget does.
    size.cx = ShrinkWrapWidth ? left + right : Bounds.Width();
    size.cy = ShrinkWrapHeight ? top + bottom : Bounds.Height();
}

void TGadget::SetBounds(const TRect& bounds)
{
    // Unchanged bounds skip Moved, so the tool tip is not queried again.
    if (bounds == Bounds) return;
    Bounds = bounds;
    Moved();
}

bool TGadget::PtIn(const TPoint& point)
{
    // A hidden gadget contains no point at all.
    return IsVisible() && point.x >= 0 && point.x < Bounds.Width() && point.y >= 0 && point.y < Bounds.Height();
}

bool TGadget::GetToolTipText(TString<char>*) const { return false; }

bool TGadget::HasTool() const
{
    TTooltip* tip = TGadgetWindow::GetTooltip();
    if (!tip || !tip->Handle || !Window || !Window->Handle || IsReservedId(Id)) return false;
    TToolInfo probe;
    probe.hwnd = Window->Handle;
    probe.uId = UINT_PTR(Id);
    // The tool exists if the tool tip returns info for this window handle and id.
    return tip->GetToolInfo(probe);
}

void TGadget::Created()
{
    TTooltip* tip = TGadgetWindow::GetTooltip();
    // The HasTool check stops a duplicate when Created runs again; the tool's rectangle is Bounds,
    // in window coordinates.
    if (tip && tip->Handle && Window && Window->Handle && !IsReservedId(Id) && !HasTool())
        tip->AddTool(TToolInfo(Window->Handle, Bounds, UINT(Id)));
    // The docking setup manager of the thread learns of new gadgets here once docking exists.
}

void TGadget::Removed()
{
    // HasTool has already checked the tool tip and the window, so the dereferences below rely on
    // it.
    if (HasTool()) {
        TToolInfo tool;
        tool.hwnd = Window->Handle;
        tool.uId = UINT_PTR(Id);
        TGadgetWindow::GetTooltip()->DeleteTool(tool);
    }
}

void TGadget::Moved()
{
    if (!HasTool()) return;
    TToolInfo tool;
    tool.hwnd = Window->Handle;
    tool.uId = UINT_PTR(Id);
    TGadgetWindow::GetTooltip()->GetToolInfo(tool);
    // The rectangle is sent back to the tool tip only if it changed.
    if (TRect(tool.rect) != Bounds) {
        tool.rect = Bounds;
        TGadgetWindow::GetTooltip()->NewToolRect(tool);
    }
}

void TGadget::Invalidate(bool erase) { InvalidateRect(TRect(0, 0, Bounds.Width(), Bounds.Height()), erase); }

void TGadget::InvalidateRect(const TRect& rect, bool erase)
{
    if (!Window || !Window->Handle) return;
    // A rectangle at (0,0) of a gadget whose Bounds start at (50,4) becomes (50,4) in the window.
    const TRect inWindow = rect.OffsetBy(Bounds.left, Bounds.top);
    ::InvalidateRect(Window->Handle, &inWindow, erase);
}

void TGadget::Update()
{
    if (Window && Window->Handle) ::UpdateWindow(Window->Handle);
}

void TGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TGadget::PaintBorder(TDC& dc, bool skip)
{
    if (!skip) PaintBorderAs(dc, BorderStyle);
}

void TGadget::PaintBorderAs(TDC& dc, int style) const
{
    if (style == None) return;
    const TRect frame(0, 0, Bounds.Width(), Bounds.Height());
    if (style == Plain) {
        // A frame of border-metric thickness in the window-frame colour.
        const int bx = ::GetSystemMetrics(SM_CXBORDER), by = ::GetSystemMetrics(SM_CYBORDER);
        HBRUSH brush = ::GetSysColorBrush(COLOR_WINDOWFRAME);
        dc.FillRect(TRect(0, 0, frame.right, by), brush);
        dc.FillRect(TRect(0, frame.bottom - by, frame.right, frame.bottom), brush);
        dc.FillRect(TRect(0, 0, bx, frame.bottom), brush);
        dc.FillRect(TRect(frame.right - bx, 0, frame.right, frame.bottom), brush);
        return;
    }
    // In flat style every other style becomes one thin edge: sunken for Recessed, raised for the
    // rest.
    if (TGadgetWindow::GetFlatStyle()) {
        TRect edge = frame;
        dc.DrawEdge(edge, style == Recessed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        return;
    }
    // Otherwise the border painter draws styles 2 to 9, cast to its own style enum.
    if (style > Plain && style <= WndRecessed) TUIBorder(frame, TUIBorder::TStyle(style)).Paint(dc);
}

void TGadget::MouseEnter(UINT, const TPoint&)
{
    InMouse = true;
    if (TGadgetWindow::GetFlatStyle()) Invalidate(true);
}

void TGadget::MouseMove(UINT, const TPoint&) {}

void TGadget::MouseLeave(UINT, const TPoint&)
{
    // The tooltip hides when it sees the pointer outside the tool: a move at the cursor's true place, in
    // the coordinates of the window under it (or of the desktop).
    if (TTooltip* tip = TGadgetWindow::GetTooltip(); tip && tip->Handle) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        HWND under = ::WindowFromPoint(cursor);
        POINT client = cursor;
        if (under) ::ScreenToClient(under, &client);
        MSG msg{};
        msg.hwnd = under;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(client.x, client.y);
        msg.pt = cursor;
        tip->RelayEvent(msg);
    }
    InMouse = false;
    if (TGadgetWindow::GetFlatStyle()) Invalidate(true);
}

void TGadget::LButtonDown(UINT, const TPoint&)
{
    // The mouse is captured on press, and released on release, only by gadgets that set
    // TrackMouse.
    if (TrackMouse && Window) Window->GadgetSetCapture(*this);
}

void TGadget::LButtonUp(UINT, const TPoint&)
{
    if (TrackMouse && Window) Window->GadgetReleaseCapture(*this);
}

// Right-button events call the base left-button versions directly, so a derived LButtonDown or
// LButtonUp override is not reached.
void TGadget::RButtonDown(UINT modKeys, const TPoint& point) { TGadget::LButtonDown(modKeys, point); }
void TGadget::RButtonUp(UINT modKeys, const TPoint& point) { TGadget::LButtonUp(modKeys, point); }
