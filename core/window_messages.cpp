// TWindow: the response table of every window and its handlers.

#include "core/application.h"
#include "core/caption_button.h"
#include "core/menu_item_enabler.h"
#include "core/popup_initializer.h"
#include "core/mouse_action_driver.h"
#include "core/menu.h"
#include "events/response_table.h"
#include "core/thread_state.h"
#include "core/tip_services.h"
#include "core/window.h"
#include "graphics/background_bitmap.h"
#include "graphics/dc.h"

#include <cstdlib>

namespace {

// The window the user is sizing or moving on this thread, and its rectangle when it started.
struct TSizingRecord {
    HWND Window = nullptr;
    RECT Start{};
};
// There is one record per thread. EvEnterSizeMove fills it, EvExitSizeMove clears it only for the
// same handle, and EvWindowPosChanging reads it for proportional sizing.
thread_local TSizingRecord sizing;

// Re-entry guard of the scroller's update in WM_SIZE (updating scroll bars can resize the window).
thread_local bool updatingScroller = false;

}  // namespace

// Returns whether the table has a row for info's message, searched by SearchTables with the
// optional match. Each row names a message, a Crack form for its parameters and the handler.
bool TWindow::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TWindow;
    // The table is built at compile time, once for every TWindow. The seven Win32 colour messages
    // share EvWin32CtlColor.
    static constexpr auto table = ResponseTable<T>(
        Message<WM_SETCURSOR, Crack::WParamLoLHiL, &T::EvSetCursor>,
        Message<WM_CAPTURECHANGED, Crack::LParam, &T::EvCaptureChanged>,
        Message<WM_MOUSEMOVE, Crack::WParamPointL, &T::EvMouseMove>,
        Message<WM_MOUSELEAVE, Crack::None, &T::EvMouseLeave>,
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_RBUTTONDOWN, Crack::WParamPointL, &T::EvRButtonDown>,
        Message<WM_MBUTTONDOWN, Crack::WParamPointL, &T::EvMButtonDown>,
        Message<WM_LBUTTONUP, Crack::WParamPointL, &T::EvLButtonUp>,
        Message<WM_RBUTTONUP, Crack::WParamPointL, &T::EvRButtonUp>,
        Message<WM_MBUTTONUP, Crack::WParamPointL, &T::EvMButtonUp>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDblClk>,
        Message<WM_RBUTTONDBLCLK, Crack::WParamPointL, &T::EvRButtonDblClk>,
        Message<WM_MBUTTONDBLCLK, Crack::WParamPointL, &T::EvMButtonDblClk>,
        Message<WM_ENTERSIZEMOVE, Crack::None, &T::EvEnterSizeMove>,
        Message<WM_EXITSIZEMOVE, Crack::None, &T::EvExitSizeMove>,
        Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>,
        Message<WM_MOVE, Crack::PointL, &T::EvMove>,
        Message<WM_COMPAREITEM, Crack::WParamLParam, &T::EvCompareItem>,
        Message<WM_DELETEITEM, Crack::WParamLParam, &T::EvDeleteItem>,
        Message<WM_DRAWITEM, Crack::WParamLParam, &T::EvDrawItem>,
        Message<WM_MEASUREITEM, Crack::WParamLParam, &T::EvMeasureItem>,
        Message<WM_VSCROLL, Crack::LoWHiWLParam, &T::EvVScroll>,
        Message<WM_HSCROLL, Crack::LoWHiWLParam, &T::EvHScroll>,
        Message<WM_CHILDINVALID, Crack::WParam, &T::EvChildInvalid>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>,
        Message<WM_CTLCOLOR, Crack::CtlColor, &T::EvCtlColor>,
        Message<WM_CTLCOLORMSGBOX, Crack::WParamLParam, &T::EvWin32CtlColor>,
        Message<WM_CTLCOLOREDIT, Crack::WParamLParam, &T::EvWin32CtlColor>,
        Message<WM_CTLCOLORLISTBOX, Crack::WParamLParam, &T::EvWin32CtlColor>,
        Message<WM_CTLCOLORBTN, Crack::WParamLParam, &T::EvWin32CtlColor>,
        Message<WM_CTLCOLORDLG, Crack::WParamLParam, &T::EvWin32CtlColor>,
        Message<WM_CTLCOLORSCROLLBAR, Crack::WParamLParam, &T::EvWin32CtlColor>,
        Message<WM_CTLCOLORSTATIC, Crack::WParamLParam, &T::EvWin32CtlColor>,
        Message<WM_PAINT, Crack::None, &T::EvPaint>,
        Message<WM_KILLFOCUS, Crack::WParam, &T::EvKillFocus>,
        Message<WM_CREATE, Crack::LParam, &T::EvCreate>,
        Message<WM_CLOSE, Crack::None, &T::EvClose>,
        Message<WM_DESTROY, Crack::None, &T::EvDestroy>,
        Message<WM_NCDESTROY, Crack::None, &T::EvNCDestroy>,
        Message<WM_QUERYENDSESSION, Crack::None, &T::EvQueryEndSession>,
        Message<WM_ENDSESSION, Crack::BoolW, &T::EvEndSession>,
        Message<WM_SYSCOLORCHANGE, Crack::None, &T::EvSysColorChange>,
        Message<WM_INITMENUPOPUP, Crack::WParamLoLBoolHiL, &T::EvInitMenuPopup>,
        Message<WM_UNINITMENUPOPUP, Crack::WParam, &T::EvUninitMenuPopup>,
        Message<WM_CONTEXTMENU, Crack::WParamPointL, &T::EvContextMenu>,
        Message<WM_ENTERIDLE, Crack::WParamLParam, &T::EvEnterIdle>,
        Message<WM_ENTERMENULOOP, Crack::BoolW, &T::EvEnterMenuLoop>,
        Message<WM_WINDOWPOSCHANGING, Crack::LParam, &T::EvWindowPosChanging>,
        Message<WM_NCLBUTTONDOWN, Crack::WParamPointL, &T::EvNCLButtonDown>,
        Message<WM_NCHITTEST, Crack::PointL, &T::EvNCHitTest>,
        Message<WM_SETTEXT, Crack::LParam, &T::EvSetText>,
        Message<WM_NCACTIVATE, Crack::BoolW, &T::EvNCActivate>,
        Message<WM_NCPAINT, Crack::WParam, &T::EvNCPaint>);
    return SearchTables<T>(this, table, info, match);
}

// Cursor, tool tips and the mouse

namespace {
// How long the mouse rests on a window before its tool tip shows.
constexpr int ToolTipDelayMs = 500;
}  // namespace

// With wsShowChildToolTips set, each cursor request also offers the tool tip of the child under
// the cursor. The default result becomes the handler's bool.
bool TWindow::EvSetCursor(HWND, UINT, UINT)
{
    if (IsStateFlagSet(wsShowChildToolTips)) ShowChildToolTip();
    return DefaultProcessing() != 0;
}

void TWindow::ShowChildToolTip()
{
    POINT cursor;
    if (!::GetCursorPos(&cursor)) return;
    // Picks the first child in ring order that has a handle, a tool tip text and a visible window,
    // and whose window rectangle contains the cursor. Both are in screen coordinates, so no
    // mapping is needed.
    TWindow* child = FirstThat([&](TWindow& c) {
        if (!c.Handle || c.ToolTip.empty() || !::IsWindowVisible(c.Handle)) return false;
        RECT r;
        ::GetWindowRect(c.Handle, &r);
        return TRect(r).Contains(TPoint(cursor));
    });
    if (child) child->ShowOwnToolTip();
}

void TWindow::ShowOwnToolTip()
{
    TPopupTextService* service = PopupTextService();
    if (!service || ToolTip.empty() || !Handle) return;
    RECT client;
    ::GetClientRect(Handle, &client);
    // The tip covers the whole client area and shows after ToolTipDelayMs.
    service->ShowInRect(TString<char>(ToolTip.c_str()), *this, TRect(client), ToolTipDelayMs, 0);
}

void TWindow::EvCaptureChanged(HWND newCapture)
{
    // The window lost the capture: the press of its action is over.
    if (newCapture != Handle) TMouseActionDriver::EndOfPress(*this);
    TThreadState& state = TThreadState::Current();
    // The thread's capture record is dropped when the capture went to a window other than the
    // recorded one.
    if (state.CaptureWindow && state.CaptureWindow->Handle != newCapture) state.CaptureWindow = nullptr;
    DefaultProcessing();
}

void TWindow::EvMouseMove(UINT modKeys, TPoint point)
{
    TMouseActionDriver::Move(*this, modKeys, point);
    // A window flagged as being deleted is handed to the application for deferred deletion on its
    // next mouse move, and the rest of the handler is skipped.
    if (IsStateFlagSet(wsBeingDeleted) && Application) {
        // Only the window itself goes to deferred deletion. Marking its parent or first child too would
        // hand windows to deletion that their owners still hold.
        Application->Condemn(this);
        return;
    }
    ShowOwnToolTip();
    // TrackMouseEvent requests a single WM_MOUSELEAVE. The flag keeps further moves from asking
    // again, and EvMouseLeave clears it so the first move after leaving asks again.
    if (!IsIntFlagSet(wifTrackingLeave) && Handle) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, Handle, 0};
        if (::TrackMouseEvent(&track)) SetIntFlag(wifTrackingLeave);
    }
    DefaultProcessing();
}

void TWindow::EvMouseLeave()
{
    ClearIntFlag(wifTrackingLeave);
    DefaultProcessing();
}

void TWindow::PressButton(EMouseButton button, UINT modKeys, const TPoint& point, bool doubleClick)
{
    // Double clicks never take the focus. Only a single press does, when wfFocusOnButtonDown is
    // set and the window lacks the focus.
    if (!doubleClick && IsFlagSet(wfFocusOnButtonDown) && Handle && ::GetFocus() != Handle) SetFocus();
    // Only the left button needs an enabled window; right and middle presses always count as
    // enabled.
    const bool enabled = button != mbLeft || (Handle && ::IsWindowEnabled(Handle));
    if (ShouldHandleMouseAction() && enabled) TMouseActionDriver::Press(*this, button, modKeys, point);
    else DefaultProcessing();
}

void TWindow::ReleaseButton(EMouseButton button, UINT modKeys, const TPoint& point)
{
    if (ShouldHandleMouseAction()) TMouseActionDriver::Release(*this, button, modKeys, point);
    else DefaultProcessing();
}

// All nine button handlers pass their button to PressButton or ReleaseButton, and double clicks
// are presses with doubleClick true.
void TWindow::EvLButtonDown(UINT k, TPoint p) { PressButton(mbLeft, k, p, false); }
void TWindow::EvRButtonDown(UINT k, TPoint p) { PressButton(mbRight, k, p, false); }
void TWindow::EvMButtonDown(UINT k, TPoint p) { PressButton(mbMiddle, k, p, false); }
void TWindow::EvLButtonUp(UINT k, TPoint p) { ReleaseButton(mbLeft, k, p); }
void TWindow::EvRButtonUp(UINT k, TPoint p) { ReleaseButton(mbRight, k, p); }
void TWindow::EvMButtonUp(UINT k, TPoint p) { ReleaseButton(mbMiddle, k, p); }
void TWindow::EvLButtonDblClk(UINT k, TPoint p) { PressButton(mbLeft, k, p, true); }
void TWindow::EvRButtonDblClk(UINT k, TPoint p) { PressButton(mbRight, k, p, true); }
void TWindow::EvMButtonDblClk(UINT k, TPoint p) { PressButton(mbMiddle, k, p, true); }

// Size and position

void TWindow::EvEnterSizeMove()
{
    // Remembers which window is being sized and its outer rectangle, in screen coordinates, at the
    // start.
    sizing.Window = Handle;
    ::GetWindowRect(Handle, &sizing.Start);
    DefaultProcessing();
}

void TWindow::EvExitSizeMove()
{
    // The record is cleared only when it belongs to this window, so another window's exit leaves
    // it in place.
    if (sizing.Window == Handle) sizing = TSizingRecord{};
    DefaultProcessing();
}

void TWindow::EvSize(UINT sizeType, TSize size)
{
    // A minimized window skips the sizer, the stored size and the scroller.
    if (sizeType != SIZE_MINIMIZED) {
        if (Sizer) Sizer->AutoSize(*this, size, -1);
        // Only a restored size is stored in Attr, so maximizing keeps the last restored width and
        // height. The outer rectangle is stored, not the client size that was passed in.
        if (sizeType == SIZE_RESTORED) {
            RECT r;
            ::GetWindowRect(Handle, &r);
            Attr.W = r.right - r.left;
            Attr.H = r.bottom - r.top;
        }
        // The flag is reset after both calls, so a nested WM_SIZE skips only the scroller and not
        // the rest of this handler.
        if (Scroller && !updatingScroller) {
            updatingScroller = true;
            Scroller->SetPageSize();
            Scroller->SetSBarRange();
            updatingScroller = false;
        }
    }
    // A child reports its new size to its parent with WM_PARENTNOTIFY, carrying WM_SIZE in wParam
    // and its handle in lParam, unless its extended style has WS_EX_NOPARENTNOTIFY.
    if ((Attr.Style & WS_CHILD) && !(::GetWindowLongPtrA(Handle, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY))
        if (const HWND parent = ::GetParent(Handle))
            ::SendMessageA(parent, WM_PARENTNOTIFY, WM_SIZE, reinterpret_cast<LPARAM>(Handle));
    // OnFirstTimeSized runs once, on the first size with both sides non-zero; a zero-size WM_SIZE
    // does not count.
    if (!IsIntFlagSet(wifFirstSized) && size.cx && size.cy) {
        SetIntFlag(wifFirstSized);
        OnFirstTimeSized();
    }
    DefaultProcessing();
}

void TWindow::EvMove(TPoint)
{
    // A minimized or maximized window keeps its stored restored position.
    if (!::IsIconic(Handle) && !::IsZoomed(Handle)) {
        RECT r;
        ::GetWindowRect(Handle, &r);
        // A child's position is stored in its parent's client coordinates: MapWindowPoints
        // converts both corners of the screen rectangle.
        if (Attr.Style & WS_CHILD)
            if (const HWND parent = ::GetParent(Handle)) ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
        Attr.X = r.left;
        Attr.Y = r.top;
    }
    DefaultProcessing();
}

void TWindow::EvWindowPosChanging(WINDOWPOS& pos)
{
    // The size limits apply only after setup, and only to position changes that also change the
    // size.
    if (SetupState == TSetupState::SetupDone && !(pos.flags & SWP_NOSIZE)) {
        const bool fixedW = IsFlagSet(wfFixedWidth), fixedH = IsFlagSet(wfFixedHeight);
        // With both sides fixed the size change is refused outright. With a single fixed side,
        // that side is reset to its stored Attr value, and a folding window's height stays free.
        if (fixedW && fixedH) {
            pos.flags |= SWP_NOSIZE;
        } else {
            if (fixedW) pos.cx = Attr.W;
            if (fixedH && !IsFlagSet(wfFolding)) pos.cy = Attr.H;
        }
        // The change that is larger by magnitude is applied to both sides from the start
        // rectangle, which keeps the difference between width and height. Example: start 200 by
        // 100, proposed 260 by 90, gives dw 60, dh -10, d 60, and a result of 260 by 160.
        if (IsFlagSet(wfProportionalSizing) && sizing.Window == Handle && !(pos.flags & SWP_NOSIZE)) {
            const int startW = sizing.Start.right - sizing.Start.left, startH = sizing.Start.bottom - sizing.Start.top;
            const int dw = pos.cx - startW, dh = pos.cy - startH;
            const int d = std::abs(dw) > std::abs(dh) ? dw : dh;
            pos.cx = startW + d;
            pos.cy = startH + d;
        }
    }
    // wfKeepHidden turns any show request into a hide.
    if (IsFlagSet(wfKeepHidden)) {
        pos.flags &= ~SWP_SHOWWINDOW;
        pos.flags |= SWP_HIDEWINDOW;
    }
    DefaultProcessing();
}

// Owner-drawn items and scroll bars, forwarded to the control's object

LRESULT TWindow::ForwardToControl(HWND control)
{
    // Only to another object: a control object whose class has no row of its own for the message reaches
    // this base handler with itself as the control, and forwarding to itself would never end.
    TWindow* object = GetWindowPtr(control);
    // ForwardMessage(true) passes the thread's current event, unchanged, to the control's object
    // through HandleMessage.
    if (object && object != this) return object->ForwardMessage(true);
    return DefaultProcessing();
}

LRESULT TWindow::EvCompareItem(UINT, COMPAREITEMSTRUCT& item) { return ForwardToControl(item.hwndItem); }
void TWindow::EvDeleteItem(UINT, DELETEITEMSTRUCT& item) { ForwardToControl(item.hwndItem); }

void TWindow::EvDrawItem(UINT, DRAWITEMSTRUCT& item)
{
    // Items of the pop-ups this window prepared are drawn by the registered menu painter.
    if (item.CtlType == ODT_MENU) {
        // PopupInit's DrawItem decides first; when there is no initializer, or it declines,
        // default processing draws.
        if (!PopupInit || !PopupInit->DrawItem(item)) DefaultProcessing();
        return;
    }
    ForwardToControl(item.hwndItem);
}

void TWindow::EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& item)
{
    if (item.CtlType == ODT_MENU) {
        if (!PopupInit || !PopupInit->MeasureItem(item)) DefaultProcessing();
        return;
    }
    // The control is looked up by its identifier among this window's child windows, and only when
    // this window has a handle.
    HWND control = Handle ? ::GetDlgItem(Handle, int(ctrlId)) : nullptr;
    TWindow* object = control ? GetWindowPtr(control) : nullptr;
    if (!object) {
        // Measuring happens while the control is being created: it is the creation window, or a child
        // object that has the identifier.
        TWindow* creating = TThreadState::Current().CreationWindow;
        // A control still being created has no object mapped to its handle yet, which is why the
        // thread's creation window and the child ring are tried.
        object = creating && creating->Attr.Id == ctrlId ? creating : ChildWithId(ctrlId);
    }
    // Forwarding to itself is skipped for the same reason as in ForwardToControl.
    if (object && object != this) {
        object->ForwardMessage(true);
        return;
    }
    DefaultProcessing();
}

void TWindow::EvVScroll(UINT code, UINT thumbPos, HWND scrollBar) { ScrollRequest(true, code, thumbPos, scrollBar); }
void TWindow::EvHScroll(UINT code, UINT thumbPos, HWND scrollBar) { ScrollRequest(false, code, thumbPos, scrollBar); }

void TWindow::ScrollRequest(bool vertical, UINT code, UINT thumbPos, HWND scrollBar)
{
    if (!scrollBar) {
        // The window's own scroll bar: its scroller scrolls.
        const bool hasBar = (::GetWindowLongPtrA(Handle, GWL_STYLE) & (vertical ? WS_VSCROLL : WS_HSCROLL)) != 0;
        // The scroller scrolls only when the window's style shows the bar for this direction;
        // otherwise default processing takes the request.
        if (Scroller && hasBar) vertical ? Scroller->VScroll(code, int(thumbPos)) : Scroller->HScroll(code, int(thumbPos));
        else DefaultProcessing();
        return;
    }
    // The scroll bar control's own object, reached here by the forward below when its class has no row for
    // the request: default processing, and no command of its own.
    if (scrollBar == Handle) {
        DefaultProcessing();
        return;
    }
    // A scroll bar control: its object first, then the request as a command of the control.
    ForwardToControl(scrollBar);
    // The thread's current event is rewritten as the control's WM_COMMAND, with the id in the low
    // word and the code in the high word. That way EvCommand's fallback to DefaultProcessing
    // routes a command and not the scroll message. TEventScope restores the event when the
    // enclosing message ends.
    TCurrentEvent& event = TThreadState::Current().CurrentEvent;
    const UINT id = UINT(::GetDlgCtrlID(scrollBar));
    event = {this, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(scrollBar)};
    EvCommand(id, scrollBar, code);
}

void TWindow::EvChildInvalid(HWND child)
{
    // The child itself receives the message with its own handle: sending it on would come back here.
    if (child && child != Handle) {
        ::SendMessageA(child, WM_CHILDINVALID, reinterpret_cast<WPARAM>(child), 0);
        return;
    }
    DefaultProcessing();
}

// Painting and colours

bool TWindow::EvEraseBkgnd(HDC dc)
{
    // OnEraseBkgnd returning true means the background is done, and default erasing is skipped.
    if (OnEraseBkgnd(dc)) return true;
    return DefaultProcessing() != 0;
}

HBRUSH TWindow::EvCtlColor(HDC dc, HWND, UINT ctlType)
{
    // Special colours and control types 1 and 2 get the brush of default processing on the current
    // event. Every other request is painted with the window's background colour.
    if (BkgndColor.IsSpecialColor() || ctlType == 1 || ctlType == 2) {
        const TCurrentEvent event = TThreadState::Current().CurrentEvent;
        return reinterpret_cast<HBRUSH>(DefWindowProc(event.Message, event.WParam, event.LParam));
    }
    ::SetBkColor(dc, BkgndColor.GetValue());
    // One brush is cached per window and is recreated only when the background colour changed
    // since it was made.
    if (!ctlBrush_ || ctlBrushColor_ != BkgndColor.GetValue()) {
        ctlBrush_.reset(::CreateSolidBrush(BkgndColor.GetValue()));
        ctlBrushColor_ = BkgndColor.GetValue();
    }
    return ctlBrush_.get();
}

LRESULT TWindow::EvWin32CtlColor(HDC dc, HWND child)
{
    const UINT msg = TThreadState::Current().CurrentEvent.Message;
    // The offset from WM_CTLCOLORMSGBOX gives the control type: WM_CTLCOLORMSGBOX gives 0,
    // WM_CTLCOLOREDIT 1 and WM_CTLCOLORSTATIC 6. The request reaches the WM_CTLCOLOR row in
    // lParam, with the DC in wParam.
    TCtlColorRequest request{child, msg - WM_CTLCOLORMSGBOX};
    TEventInfo info(WM_CTLCOLOR);
    if (!Find(info)) return DefaultProcessing();
    return Dispatch(info, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&request));
}

void TWindow::EvPaint()
{
    if (IsFlagSet(wfAlias)) {
        DefaultProcessing();
        return;
    }
    PAINTSTRUCT ps;
    // The TDC wrapper and the scroller's view close inside the block, before EndPaint releases the
    // device context.
    const HDC hdc = ::BeginPaint(Handle, &ps);
    {
        TDC dc(hdc);
        TRect rect(ps.rcPaint);
        if (Scroller) Scroller->BeginView(dc, rect);
        Paint(dc, ps.fErase != FALSE, rect, nullptr);
        if (Scroller) Scroller->EndView();
    }
    ::EndPaint(Handle, &ps);
}

void TWindow::EvKillFocus(HWND gaining)
{
    // Before setup is done no ancestor is asked. Afterwards, ancestors are asked nearest first,
    // and the first that holds the focus ends the search.
    if (IsSetupDone()) {
        for (TWindow* ancestor = Parent; ancestor; ancestor = ancestor->Parent)
            if (ancestor->HoldFocusHWnd(Handle, gaining)) break;
    }
    DefaultProcessing();
}

// Lifecycle messages

LRESULT TWindow::EvCreate(CREATESTRUCTA&)
{
    // SetupWindow runs inside WM_CREATE with the state marked in progress. wsSetupDone is set only
    // after it returns, and default processing comes last.
    SetupState = TSetupState::SetupInProgress;
    SetupWindow();
    SetupState = TSetupState::SetupDone;
    SetStateFlag(wsSetupDone);
    return DefaultProcessing();
}

void TWindow::EvClose()
{
    if (IsFlagSet(wfAlias)) {
        DefaultProcessing();
        return;
    }
    CloseWindow(0);
    // When CloseWindow destroyed the window and wsDeleteOnClose is set, the object is handed to
    // the application for deferred deletion.
    if (!Handle && IsStateFlagSet(wsDeleteOnClose) && Application) Application->Condemn(this);
}

void TWindow::EvDestroy()
{
    TThreadState& state = TThreadState::Current();
    if (state.CaptureWindow == this) state.CaptureWindow = nullptr;
    // A popup text that describes this window goes with its handle.
    if (TPopupTextService* service = PopupTextService()) service->Hide(this);
    // A proxy window skips its cleanup, while the capture record and the popup text above are
    // cleared for every window.
    if (IsFlagSet(wfProxy)) {
        DefaultProcessing();
        return;
    }
    // CleanupWindow runs between the two cleanup states, with wsSetupDone already cleared.
    SetupState = TSetupState::CleanupInProgress;
    ClearStateFlag(wsSetupDone);
    CleanupWindow();
    SetupState = TSetupState::CleanupDone;
    // Only a main window that is not an alias ends the message loop, and only while the
    // application runs.
    if (IsFlagSet(wfMainWindow) && !IsFlagSet(wfAlias) && Application && Application->IsRunning())
        ::PostQuitMessage(0);
    DefaultProcessing();
}

void TWindow::EvNCDestroy()
{
    DefaultProcessing();
    // The handle is cleared after default processing, which still needs it for this last message.
    Handle = nullptr;
}

bool TWindow::EvQueryEndSession()
{
    if (IsFlagSet(wfAlias)) return DefaultProcessing() != 0;
    // A main window answers with the application's CanClose, and any other window with its own.
    if (IsFlagSet(wfMainWindow) && Application) return Application->CanClose();
    return CanClose();
}

void TWindow::EvEndSession(bool) { DefaultProcessing(); }

void TWindow::EvSysColorChange()
{
    // Only the main window reloads its background bitmaps; every direct child window then receives
    // the message.
    if (IsFlagSet(wfMainWindow)) ReloadBackgroundBitmaps();
    ChildBroadcastMessage(WM_SYSCOLORCHANGE);
    DefaultProcessing();
}

// Menus

void TWindow::EvInitMenuPopup(HMENU popup, UINT, bool sysMenu)
{
    // Default processing runs before any item of the popup is touched.
    DefaultProcessing();
    if (IsFlagSet(wfAlias) || sysMenu || !popup || !Handle) return;
    // Ask the chain for the state of each command of the popup, starting at the focused window when it
    // is inside this one. A speed menu of germs enables its own items.
    HWND target = ::GetFocus();
    // Routing starts at the focused window only when it is this window or inside it; otherwise it
    // starts at this window.
    if (!target || (target != Handle && !::IsChild(Handle, target))) target = Handle;
    if (!PopupInit) PopupInit = std::make_unique<TPopupInitializer>();
    TPopupInitializer::TEnable enable;
    // While a germ menu is tracked, enable stays empty.
    if (!TThreadState::Current().GermMenuTracking)
        enable = [this, target](TMenuItemEnabler& enabler) {
            // Items with id 0 or UINT(-1) are not routed.
            if (enabler.GetId() != 0 && enabler.GetId() != UINT(-1)) RouteCommandEnable(target, enabler);
        };
    // The second argument is true when the popup is this window's own menu bar.
    PopupInit->Initialize(popup, popup == ::GetMenu(Handle), Handle, enable);
}

void TWindow::EvUninitMenuPopup(HMENU popup)
{
    DefaultProcessing();
    if (PopupInit) PopupInit->Uninitialize(popup);
}

void TWindow::EvContextMenu(HWND, TPoint screen)
{
    if (IsFlagSet(wfIgnoreContextMenu) || !ContextMenu) {
        DefaultProcessing();
        return;
    }
    if (screen.x == -1 && screen.y == -1) {  // from the keyboard: at the window's top left corner
        POINT origin{0, 0};
        ::ClientToScreen(Handle, &origin);
        screen = TPoint(origin.x, origin.y);
    }
    ContextMenu->TrackPopupMenu(TPM_RIGHTBUTTON, screen, Handle);
}

void TWindow::EvEnterMenuLoop(bool)
{
    // A menu loop holds the input until it ends: a popup text would stand over the menu, unrelated to it.
    if (TPopupTextService* service = PopupTextService()) service->Hide(nullptr);
    DefaultProcessing();
}

void TWindow::EvEnterIdle(UINT source, HWND window)
{
    // Source 0 is MSGF_DIALOGBOX. A main window then runs its own idle pass over its children;
    // otherwise the object of the dialog named by window runs its own.
    if (source == 0) {
        if (IsFlagSet(wfMainWindow)) OnIdle();
        else if (TWindow* object = GetWindowPtr(window)) object->OnIdle();
    }
    DefaultProcessing();
}

// The caption and the frame

void TWindow::EvNCLButtonDown(UINT hitTest, TPoint)
{
    // HTFOLDBUTTON is the code that EvNCHitTest returns over the caption button. A press there
    // goes to the button and skips default processing.
    if (hitTest == UINT(HTFOLDBUTTON) && CaptionButton) {
        CaptionButton->Press();
        return;
    }
    DefaultProcessing();
}

UINT TWindow::EvNCHitTest(TPoint screen)
{
    if (CaptionButton && CaptionButton->HitTest(screen)) return UINT(HTFOLDBUTTON);
    // The other codes start from the default hit test and are then narrowed. Example with
    // wfFixedHeight: HTTOP becomes HTNOWHERE and HTTOPLEFT becomes HTLEFT, so the frame sizes only
    // horizontally.
    UINT hit = UINT(DefaultProcessing());
    // wfClientMoves makes the client area drag the window as the caption does.
    if (IsFlagSet(wfClientMoves) && hit == HTCLIENT) hit = HTCAPTION;
    // A folded window cannot be sized from its sides or upper corners.
    if (IsFolded() && (hit == HTLEFT || hit == HTRIGHT || hit == HTTOPLEFT || hit == HTTOPRIGHT)) hit = HTNOWHERE;
    if (IsFlagSet(wfFixedHeight)) {
        if (hit == HTTOP || hit == HTBOTTOM) hit = HTNOWHERE;
        else if (hit == HTTOPLEFT || hit == HTBOTTOMLEFT) hit = HTLEFT;
    }
    if (IsFlagSet(wfFixedWidth)) {
        if (hit == HTLEFT || hit == HTRIGHT) hit = HTNOWHERE;
        else if (hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) hit = HTRIGHT;
    }
    return hit;
}

bool TWindow::EvSetText(const char*)
{
    const LRESULT result = DefaultProcessing();
    // The non-client area is repainted after the default text change, so the caption button is
    // drawn again over the new caption.
    if (CaptionButton && Handle) ::SendMessageA(Handle, WM_NCPAINT, 1, 0);
    return result != 0;
}

bool TWindow::EvNCActivate(bool)
{
    const LRESULT result = DefaultProcessing();
    // The same repaint follows an activation change, which redraws the caption.
    if (CaptionButton && Handle) ::SendMessageA(Handle, WM_NCPAINT, 1, 0);
    return result != 0;
}

void TWindow::EvNCPaint(HRGN)
{
    // The button is drawn over the frame after default painting, on a window DC that is released
    // here.
    DefaultProcessing();
    if (!CaptionButton || !Handle) return;
    const HDC dc = ::GetWindowDC(Handle);
    CaptionButton->Paint(dc);
    ::ReleaseDC(Handle, dc);
}
