// TGadgetWindow: binding gadgets, sizing, painting, mouse routing, commands, tool tips and idle enabling.

#include "frames/gadget_window.h"

#include "controls/tool_info.h"
#include "controls/tooltip.h"
#include "core/frame_window.h"
#include "events/response_table.h"
#include "frames/gadget_font.h"
#include "graphics/cel_array.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/window_dc.h"

#include <algorithm>
#include <cstring>

namespace {

// The thread's shared tooltip and how many gadget windows use it: the last one to go takes it along.
struct TSharedTooltip {
    // Users counts the gadget windows that have enabled the tooltip at least once; the last such
    // window to be destroyed deletes it.
    std::unique_ptr<TTooltip> Tip;
    int Users = 0;
};
thread_local TSharedTooltip sharedTooltip;

bool flatStyle = false;  // process-wide, written by the interface thread

// Measures on a screen DC: character height plus external leading, restoring the font before the
// DC goes.
int TextHeightOf(const TFont& font)
{
    TScreenDC dc;
    dc.SelectObject(font);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    dc.RestoreFont();
    return metrics.tmHeight + metrics.tmExternalLeading;
}

}  // namespace

// Without a font, allocates a copy of the regular gadget font. The height starts as the font
// height plus both borders when WS_BORDER is set; UseDesiredSize later replaces a wrapped axis.
TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), Font(font ? font : new TFont(GadgetFont(false))), Direction(direction)
{
    Init(parent, nullptr, module);
    // Measured once here and capped at 255; margins in layout units are scaled from it.
    FontHeight = std::min(TextHeightOf(*Font), 255);
    // Vertical bars wrap their width to the gadgets, all others their height.
    ShrinkWrapWidth = direction == Vertical;
    ShrinkWrapHeight = direction != Vertical;
    Attr.Style |= WS_CLIPCHILDREN;
    SetBkgndColor(TColor::Sys3dFace);
    Attr.H = FontHeight + ((Attr.Style & WS_BORDER) ? 2 * ::GetSystemMetrics(SM_CYBORDER) : 0);
}

// Gadgets still linked are removed through Remove, so the hooks run, and then deleted.
TGadgetWindow::~TGadgetWindow()
{
    // Gadgets left over (the window never existed, or was never cleaned up) go with it.
    while (TGadget* gadget = Gadgets) {
        Remove(*gadget);
        delete gadget;
    }
    if (usesTooltip_ && --sharedTooltip.Users == 0) sharedTooltip.Tip.reset();
    usesTooltip_ = false;
}

bool TGadgetWindow::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TGadgetWindow;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONUP, Crack::WParamPointL, &T::EvLButtonUp>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDblClk>,
        Message<WM_RBUTTONDOWN, Crack::WParamPointL, &T::EvRButtonDown>,
        Message<WM_RBUTTONUP, Crack::WParamPointL, &T::EvRButtonUp>,
        Message<WM_MOUSEMOVE, Crack::WParamPointL, &T::EvMouseMove>,
        Message<WM_WINDOWPOSCHANGING, Crack::LParam, &T::EvWindowPosChanging>,
        Message<WM_SYSCOLORCHANGE, Crack::None, &T::EvSysColorChange>,
        Message<CreateGadgetsMessage, Crack::WParamLParam, &T::EvCreateGadgets>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

// Binding

void TGadgetWindow::Inserted(TGadget& gadget)
{
    gadget.Window = this;
    gadget.Inserted();
    if (Handle) gadget.Created();
    if (gadget.WideAsPossible) ++NumWideAsPossible;
}

// Drops hover and capture references so no mouse routing reaches a detached gadget. Moving the
// bounds to the origin marks it unplaced, so TileGadgets later repaints only its new area.
void TGadgetWindow::Removed(TGadget& gadget)
{
    if (gadget.WideAsPossible) --NumWideAsPossible;
    if (AtMouse == &gadget) AtMouse = nullptr;
    if (Capture == &gadget) GadgetReleaseCapture(gadget);
    gadget.Removed();
    gadget.Window = nullptr;
    gadget.Next = nullptr;
    gadget.Bounds = gadget.Bounds.MovedTo(0, 0);
}

TGadget* TGadgetWindow::Remove(TGadget& gadget)
{
    // A gadget of another window is refused with null, leaving both lists unchanged.
    if (gadget.Window != this) return nullptr;
    return TGadgetList::Remove(gadget);
}

void TGadgetWindow::StopInserting()
{
    // Insert sessions nest: only the outermost StopInserting resizes, and a call at depth 0 does
    // nothing.
    if (InsertNesting > 0 && --InsertNesting == 0) UseDesiredSize();
}

// Sizing

void TGadgetWindow::SetDirection(TTileDirection direction)
{
    // Same direction: relays out only when the layout is dirty. A new direction swaps the wrapped
    // axes, so a horizontal bar with a wrapped height, turned vertical, wraps its width.
    if (direction == Direction) {
        if (!DirtyLayout) return;
    } else {
        std::swap(ShrinkWrapWidth, ShrinkWrapHeight);
        DirtyLayout = true;
        Direction = direction;
    }
    UseDesiredSize();
    LayoutSession();
}

void TGadgetWindow::SetMargins(const TGadgetMargins& margins)
{
    Margins = margins;
    LayoutSession();
}

void TGadgetWindow::ComputeMarginsAsPixels(int& left, int& right, int& top, int& bottom, TTileDirection) const
{
    Margins.GetPixels(left, right, top, bottom, FontHeight);
}

void TGadgetWindow::SetRectangularDimensions(int width, int, int rowMargin)
{
    // A negative rowMargin keeps the current one. The layout is only marked dirty, and only in
    // rectangular mode; nothing is laid out here.
    if (width == RowWidth && (rowMargin < 0 || rowMargin == RowMargin)) return;
    RowWidth = width;
    if (rowMargin >= 0) RowMargin = rowMargin;
    if (Direction == Rectangular) DirtyLayout = true;
}

void TGadgetWindow::GetDesiredSize(TSize& size)
{
    TLayoutInfo layout;
    // Layout runs only when an axis is wrapped; with no gadgets a wrapped height is 0.
    if (ShrinkWrapWidth || ShrinkWrapHeight) LayoutGadgets(Direction, layout);
    size.cx = ShrinkWrapWidth ? layout.DesiredSize.cx : Attr.W;
    size.cy = ShrinkWrapHeight ? (NumGadgets ? layout.DesiredSize.cy : 0) : Attr.H;
}

void TGadgetWindow::UseDesiredSize()
{
    if (!ShrinkWrapWidth && !ShrinkWrapHeight) return;
    TSize size;
    GetDesiredSize(size);
    if (ShrinkWrapWidth) Attr.W = size.cx;
    if (ShrinkWrapHeight) Attr.H = size.cy;
}

// Client coordinates inside the margins and both borders: width 200, margins 4 and 4 and a
// one-pixel border give left 4 and right 200 - 4 - 2 = 194. A zero width or height leaves that
// axis at 0.
void TGadgetWindow::GetInnerRect(TRect& rect)
{
    int left, right, top, bottom;
    ComputeMarginsAsPixels(left, right, top, bottom, Direction);
    const bool bordered = (Attr.Style & WS_BORDER) != 0;
    const int bx = bordered ? 2 * ::GetSystemMetrics(SM_CXBORDER) : 0;
    const int by = bordered ? 2 * ::GetSystemMetrics(SM_CYBORDER) : 0;
    rect = TRect();
    if (Attr.W != 0) rect.left = left, rect.right = Attr.W - right - bx;
    if (Attr.H != 0) rect.top = top, rect.bottom = Attr.H - bottom - by;
}

void TGadgetWindow::LayoutSession()
{
    // Without a handle nothing is laid out or painted.
    if (!Handle) return;
    const TRect dirty = TileGadgets();
    if (!dirty.IsEmpty()) ::InvalidateRect(Handle, &dirty, TRUE);
}

TRect TGadgetWindow::TileGadgets()
{
    TLayoutInfo layout;
    LayoutGadgets(Direction, layout);
    // A layout without a record per gadget (its allocation failed) is not applied: the gadgets stay.
    if (int(layout.GadgetBounds.size()) != NumGadgets) return TRect();
    TRect dirty;
    int index = 0;
    for (TGadget* g = Gadgets; g; g = g->Next, ++index) {
        const TLayoutRecord& record = layout.GadgetBounds[std::size_t(index)];
        const TRect old = g->Bounds;
        if (old != record.Bounds) {
            g->SetBounds(record.Bounds);
            dirty |= record.Bounds;
            // An old rect at the origin is treated as never placed (as after Removed), so its old
            // area is not repainted.
            if (old.TopLeft() != TPoint(0, 0)) dirty |= old;
        }
        // The extent is copied even when the bounds did not change.
        g->RowExtent = record.Extent;
    }
    DirtyLayout = false;
    return dirty;
}

void TGadgetWindow::EvWindowPosChanging(WINDOWPOS& pos)
{
    TWindow::EvWindowPosChanging(pos);
    if (pos.flags & SWP_NOSIZE) return;
    // Nothing to do when the size is unchanged and the layout is clean. Wide gadgets take their
    // width from the window size, so a clean layout is retiled only when some exist.
    if (pos.cx == Attr.W && pos.cy == Attr.H && !DirtyLayout) return;
    Attr.W = pos.cx, Attr.H = pos.cy;
    if (DirtyLayout || NumWideAsPossible > 0) {
        const TRect dirty = TileGadgets();
        if (Handle && !dirty.IsEmpty()) ::InvalidateRect(Handle, &dirty, TRUE);
    }
    // Wrapped axes override the requested size: a horizontal bar asked for height 50 keeps its
    // gadgets' height.
    UseDesiredSize();
    if (ShrinkWrapWidth) pos.cx = Attr.W;
    if (ShrinkWrapHeight) pos.cy = Attr.H;
}

// Cels

void TGadgetWindow::SetCelArray(TCelArray* cels) { CelArray.reset(cels); }

TCelArray& TGadgetWindow::GetCelArray(int w, int h)
{
    // Created on first use, with 10 for a zero dimension; later calls return it and ignore w and
    // h.
    if (!CelArray) CelArray = std::make_unique<TCelArray>(TSize(w ? w : 10, h ? h : 10));
    return *CelArray;
}

// Life cycle

bool TGadgetWindow::Create()
{
    // Sizing before creation makes the window start at its wrapped size.
    UseDesiredSize();
    return TWindow::Create();
}

void TGadgetWindow::SetupWindow()
{
    // Order: tooltip, a timer asked for before the handle existed, any pending layout, then a
    // corrected size; gadgets already linked get Created when the posted message arrives after
    // setup.
    TWindow::SetupWindow();
    if (WantTooltips) EnableTooltip(true);
    if (TimerPending) {
        TimerPending = false;
        EnableTimer();
    }
    if (DirtyLayout) LayoutSession();
    TSize desired;
    GetDesiredSize(desired);
    const bool wrongWidth = ShrinkWrapWidth && desired.cx != Attr.W;
    const bool wrongHeight = ShrinkWrapHeight && desired.cy != Attr.H;
    if (wrongWidth || wrongHeight) {
        if (wrongWidth) Attr.W = desired.cx;
        if (wrongHeight) Attr.H = desired.cy;
        LayoutSession();
        ::SetWindowPos(Handle, nullptr, 0, 0, Attr.W, Attr.H, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    ::PostMessageA(Handle, CreateGadgetsMessage, 0, 0);
}

LRESULT TGadgetWindow::EvCreateGadgets(WPARAM, LPARAM)
{
    if (WantTooltips) EnableTooltip(true);
    for (TGadget* g = Gadgets; g; g = g->Next) g->Created();
    return 0;
}

void TGadgetWindow::CleanupWindow()
{
    // The timer is killed while the handle still exists, before the base cleanup.
    if (TimerRunning) ::KillTimer(Handle, TimerId);
    TimerRunning = 0;
    TWindow::CleanupWindow();
    while (TGadget* gadget = Gadgets) {
        Remove(*gadget);
        delete gadget;
    }
}

bool TGadgetWindow::EnableTimer()
{
    // Without a handle, the request is recorded and reported as success; SetupWindow starts the
    // timer.
    if (!Handle) {
        TimerPending = true;
        return true;
    }
    if (!TimerRunning) TimerRunning = ::SetTimer(Handle, TimerId, TimerPeriodMs, nullptr);
    return TimerRunning != 0;
}

// Painting

void TGadgetWindow::Paint(TDC& dc, bool erase, TRect& rect, void*)
{
    dc.SelectObject(*Font);
    PaintGadgets(dc, erase, rect);
    dc.RestoreFont();
}

// Each gadget paints in its own coordinates: the viewport origin moves to its top-left, and
// ClipPaint gadgets are also clipped to their size within a saved DC state. Gadgets not touching
// rect are skipped.
void TGadgetWindow::PaintGadgets(TDC& dc, bool, TRect& rect)
{
    const TPoint origin = dc.GetViewportOrg();
    for (TGadget* g = Gadgets; g; g = g->Next) {
        if (!g->Bounds.Touches(rect)) continue;
        dc.SetViewportOrg(TPoint(origin.x + g->Bounds.left, origin.y + g->Bounds.top));
        if (g->ClipPaint) {
            const int saved = dc.SaveDC();
            dc.IntersectClipRect(TRect(0, 0, g->Bounds.Width(), g->Bounds.Height()));
            g->Paint(dc);
            dc.RestoreDC(saved);
        } else {
            g->Paint(dc);
        }
    }
    dc.SetViewportOrg(origin);
}

void TGadgetWindow::EvSysColorChange()
{
    for (TGadget* g = Gadgets; g; g = g->Next) g->SysColorChange();
    DefaultProcessing();
}

// Mouse

bool TGadgetWindow::GadgetSetCapture(TGadget& gadget)
{
    // One capture at a time; the holder asking again succeeds.
    if (Capture && Capture != &gadget) return false;
    Capture = &gadget;
    if (Handle) ::SetCapture(Handle);
    return true;
}

void TGadgetWindow::GadgetReleaseCapture(TGadget& gadget)
{
    if (Capture != &gadget) return;
    Capture = nullptr;
    if (Handle && ::GetCapture() == Handle) ::ReleaseCapture();
}

void TGadgetWindow::RouteButton(TMouseHandler handler, UINT modKeys, const TPoint& point)
{
    // A captured gadget receives every button message, even when disabled or not under the
    // pointer; otherwise only an enabled gadget under the point does, in gadget coordinates.
    TGadget* target = Capture ? Capture : GadgetFromPoint(point);
    if (target && (target == Capture || target->GetEnabled())) (target->*handler)(modKeys, Relative(*target, point));
}

void TGadgetWindow::EvLButtonDown(UINT modKeys, TPoint point)
{
    RouteButton(&TGadget::LButtonDown, modKeys, point);
    DefaultProcessing();
}

void TGadgetWindow::EvLButtonUp(UINT modKeys, TPoint point)
{
    RouteButton(&TGadget::LButtonUp, modKeys, point);
    DefaultProcessing();
}

void TGadgetWindow::EvLButtonDblClk(UINT modKeys, TPoint point)
{
    // A double click counts as a release and a new press.
    RouteButton(&TGadget::LButtonUp, modKeys, point);
    RouteButton(&TGadget::LButtonDown, modKeys, point);
    DefaultProcessing();
}

void TGadgetWindow::EvRButtonDown(UINT modKeys, TPoint point)
{
    RouteButton(&TGadget::RButtonDown, modKeys, point);
    DefaultProcessing();
}

void TGadgetWindow::EvRButtonUp(UINT modKeys, TPoint point)
{
    RouteButton(&TGadget::RButtonUp, modKeys, point);
    DefaultProcessing();
}

// Sends leave and enter only when the gadget under the point changes; skip, the captured gadget,
// gets neither while AtMouse still follows it.
void TGadgetWindow::TrackHover(UINT modKeys, const TPoint& point, TGadget* skip)
{
    TGadget* under = GadgetFromPoint(point);
    if (under == AtMouse) return;
    if (AtMouse && AtMouse != skip) AtMouse->MouseLeave(modKeys, Relative(*AtMouse, point));
    AtMouse = under;
    if (AtMouse && AtMouse != skip) AtMouse->MouseEnter(modKeys, Relative(*AtMouse, point));
}

void TGadgetWindow::RouteMouseMove(UINT modKeys, const TPoint& point)
{
    if (Capture) {
        Capture->MouseMove(modKeys, Relative(*Capture, point));
        // With a capture, hover is tracked only in flat style.
        if (flatStyle) TrackHover(modKeys, point, Capture);
    } else {
        TrackHover(modKeys, point, nullptr);
    }
}

void TGadgetWindow::EvMouseMove(UINT modKeys, TPoint point)
{
    RouteMouseMove(modKeys, point);
    DefaultProcessing();
}

// Idle and commands

void TGadgetWindow::OnIdle()
{
    if (AtMouse && Handle) {
        // The pointer left the window without a move reaching it: the hover ends.
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // A move at (-1, -1) lets TrackHover recompute the gadget under that point.
        if (::WindowFromPoint(cursor) != Handle) RouteMouseMove(0, TPoint(-1, -1));
    }
    for (TGadget* g = Gadgets; g; g = g->Next) g->OnIdle();
    TWindow::OnIdle();
}

LRESULT TGadgetWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    TEventInfo info(0, id);
    // Commands from controls, or with a handler in this window's table, take the normal path.
    if (control || Find(info)) return TWindow::EvCommand(id, control, notifyCode);
    // A gadget's command goes to the frame (or the outermost window) that routes commands for the bar.
    TWindow* target = nullptr;
    // Stops at the first frame ancestor, otherwise ends at the outermost one.
    for (TWindow* w = Parent; w; w = w->GetParentObject()) {
        target = w;
        if (dynamic_cast<TFrameWindow*>(w)) break;
    }
    if (!target || !target->Handle) return TWindow::EvCommand(id, control, notifyCode);
    return target->EvCommand(id, control, notifyCode);
}

void TGadgetWindow::EvCommandEnable(TCommandEnabler& enabler)
{
    TWindow::EvCommandEnable(enabler);
    // Returns when already answered, addressed elsewhere, or when there is no parent window to
    // ask.
    if (enabler.GetHandled() || !enabler.IsReceiver(Handle) || !Parent || !Parent->Handle) return;
    // Addressed to the bar but not answered here: the parent decides, as if it had been asked.
    enabler.SetReceiver(Parent->Handle);
    Parent->EvCommandEnable(enabler);
}

LRESULT TGadgetWindow::EvNotify(UINT id, NMHDR& header)
{
    if (header.code != TTN_NEEDTEXT) return TWindow::EvNotify(id, header);
    auto& record = reinterpret_cast<TTooltipText&>(header);
    // The tool's idFrom is a gadget id.
    TGadget* gadget = GadgetWithId(int(header.idFrom));
    TString<char> text;
    if (gadget && gadget->GetToolTipText(&text)) {
        // At most the record's capacity less one, always terminated.
        record.CopyText(text.c_str());
        return 0;
    }
    // No answer from the gadget: command-enable handlers may set the text (the enabler is addressed to the
    // bar, so the parent is asked too).
    TTooltipEnabler enabler(record, Handle);
    EvCommandEnable(enabler);
    return 0;
}

bool TGadgetWindow::PreProcessMsg(MSG& msg)
{
    // Mouse messages for the bar or its child windows are relayed to the shared tooltip so it can
    // show and hide.
    if (TTooltip* tip = GetTooltip(); tip && tip->Handle && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSEWHEEL &&
                                      (msg.hwnd == Handle || ::IsChild(Handle, msg.hwnd)))
        tip->RelayEvent(msg);
    return TWindow::PreProcessMsg(msg);
}

// Sends the nearest frame ancestor the messages a highlighted menu item produces, then an idle
// notice as from a menu; without a frame or its handle nothing is sent.
void TGadgetWindow::SetHintCommand(int id)
{
    TWindow* frame = nullptr;
    for (TWindow* w = Parent; w; w = w->GetParentObject())
        if (dynamic_cast<TFrameWindow*>(w)) {
            frame = w;
            break;
        }
    if (!frame || !frame->Handle) return;
    // An identifier <= 0 is sent as "the menu closed".
    const WPARAM item = id > 0 ? MAKEWPARAM(WORD(id), 0) : MAKEWPARAM(0, 0xFFFF);
    ::SendMessageA(frame->Handle, WM_MENUSELECT, item, 0);
    ::SendMessageA(frame->Handle, WM_ENTERIDLE, MSGF_MENU, 0);
}

// The shared tooltip

TTooltip* TGadgetWindow::GetTooltip() { return sharedTooltip.Tip.get(); }

void TGadgetWindow::SetTooltip(TTooltip* tooltip)
{
    // Replacing deletes the previous tooltip; a new one without a handle is created topmost.
    if (sharedTooltip.Tip.get() == tooltip) return;
    sharedTooltip.Tip.reset(tooltip);
    if (tooltip && !tooltip->Handle) {
        tooltip->Attr.ExStyle |= WS_EX_TOPMOST;
        tooltip->Create();
    }
}

void TGadgetWindow::EnableTooltip(bool enable)
{
    // Disabling with no tooltip does nothing; the first enable creates it, and later calls
    // activate or deactivate it.
    if (!sharedTooltip.Tip) {
        if (!enable) return;
        SetTooltip(new TTooltip());
        // Owned by the top-most window above this one (the outermost, or the first top-level frame), so
        // that it goes away and comes back with it.
        TWindow* owner = this;
        while (owner->GetParentObject() && !(dynamic_cast<TFrameWindow*>(owner) && !(owner->Attr.Style & WS_CHILD)))
            owner = owner->GetParentObject();
        if (owner->Handle && sharedTooltip.Tip->Handle)
            ::SetWindowLongPtrA(sharedTooltip.Tip->Handle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner->Handle));
    } else if (sharedTooltip.Tip->Handle) {
        sharedTooltip.Tip->Activate(enable);
    }
    // Each window counts as one user however often it enables.
    if (!usesTooltip_) {
        usesTooltip_ = true;
        ++sharedTooltip.Users;
    }
}

// Process-wide: the setting changes hover routing in every gadget window.
void TGadgetWindow::EnableFlatStyle(bool enable) { flatStyle = enable; }
bool TGadgetWindow::GetFlatStyle() { return flatStyle; }
