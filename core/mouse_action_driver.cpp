// The window's side of the mouse-action protocol: press, move, release, end of press, timers, modifier keys.

#include "core/mouse_action_driver.h"

#include "core/thread_state.h"
#include "core/window.h"

namespace {

constexpr UINT AnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

// The popup colour flags by the colour an action asks for.
unsigned PopupFlagsOfColour(int colour)
{
    switch (colour) {
    case 1: return 3;
    case 2: return 5;
    case 3: return 9;
    case 4: return 17;
    default: return 1;
    }
}

// The rectangle around `start` in which a further press counts as a double click.
TRect DoubleClickRect(const TPoint& start)
{
    const int w = ::GetSystemMetrics(SM_CXDOUBLECLK), h = ::GetSystemMetrics(SM_CYDOUBLECLK);
    return TRect(start.x - w / 2, start.y - h / 2, start.x - w / 2 + w, start.y - h / 2 + h);
}

}  // namespace

void TMouseActionDriver::Discard(TWindow& window, TMouseAction* action)
{
    action->Condemn();
    TWindow::ReleaseCapture();
    // Releasing the capture ends the press, which deletes a condemned action: only what is left goes here.
    if (window.MouseAction.get() == action) window.DeleteMouseAction();
}

void TMouseActionDriver::Press(TWindow& window, EMouseButton button, UINT modKeys, const TPoint& point)
{
    // 1. The system's processing first; a button that is no longer down starts nothing.
    window.DefaultProcessing();
    if (!(modKeys & AnyButton)) return;
    // 2.
    const DWORD now = ::GetTickCount();
    TMouseAction* action = window.MouseAction.get();
    if (action && action->button_ == button) {
        // 3. A further press of the same button: a late one or one outside the double-click rectangle
        //    starts afresh. Unsigned differences keep the test right across the tick counter's wrap.
        if (action->deletionTimer_) {
            ::KillTimer(window.Handle, action->deletionTimer_);
            action->deletionTimer_ = 0;
        }
        if (now - action->pressTime_ > ::GetDoubleClickTime()) Discard(window, action);
        action = window.MouseAction.get();
        if (action && !DoubleClickRect(action->startPoint_).Contains(point)) Discard(window, action);
        action = window.MouseAction.get();
        if (action) ++action->clickCount_;
    } else if (action) {
        // 4. Another button ends the action; when its own button was still down, this press ends there.
        const bool wasDown = action->buttonDown_;
        Discard(window, action);
        if (wasDown) return;
    }
    // 5.
    action = window.MouseAction.get();
    if (!action) {
        action = window.OnStartMouseAction(button, modKeys, point);
        if (!action) return;
        window.MouseAction.reset(action);
        action->button_ = button;
        action->window_ = &window;
    }
    // 6.
    window.SetCapture();
    action->captureChangeHandled_ = false;
    action->buttonDown_ = true;
    action->nowDragging_ = false;
    action->draggingOccurred_ = false;
    action->modifierKeys_ = modKeys;
    action->currentPoint_ = point;
    action->OnButtonDown();
    if (window.MouseAction.get() == action) action->pressTime_ = now;
}

void TMouseActionDriver::Move(TWindow& window, UINT modKeys, const TPoint& point)
{
    TMouseAction* action = window.MouseAction.get();
    if (!action || !action->buttonDown_) return;
    const bool xPassed = action->notifyX_ && point.x != action->previousPoint_.x;
    const bool yPassed = action->notifyY_ && point.y != action->previousPoint_.y;
    if (!xPassed && !yPassed) return;
    // 1.
    action->modifierKeys_ = modKeys;
    action->currentPoint_ = point;
    // 2. The threshold square: [start - side/2, start - side/2 + side) on each axis.
    if (const int side = action->dragThreshold_) {
        const int left = action->startPoint_.x - side / 2, top = action->startPoint_.y - side / 2;
        if (!TRect(left, top, left + side, top + side).Contains(point)) {
            action->TriggerOnStartDrag(0);
            if (window.MouseAction.get() != action) return;
        }
    }
    // 3., 4.
    action->OnMouseMove();
    if (window.MouseAction.get() != action) return;
    action->previousPoint_ = action->currentPoint_;
    ShowPopupText(window, *action);
}

void TMouseActionDriver::ShowPopupText(TWindow& window, TMouseAction& action)
{
    action.popupText_ = TString<char>();
    ERelativePosition position = Above;
    int distance = 10, colour = 0;
    TPoint anchor(-999, -999);
    action.OnPopupText(action.popupText_, &position, &distance, &colour, &anchor);
    if (action.popupText_.IsEmpty() || window.MouseAction.get() != &action) return;
    if (anchor.y == -999) anchor = action.currentPoint_;
    ::ClientToScreen(window.Handle, &anchor);
    if (TPopupTextService* service = PopupTextService())
        service->ShowAnchored(action.popupText_, window, anchor, position, distance, nullptr, -1,
                              PopupFlagsOfColour(colour));
}

void TMouseActionDriver::Release(TWindow& window, EMouseButton button, UINT modKeys, const TPoint& point)
{
    TMouseAction* action = window.MouseAction.get();
    if (action && action->button_ == button) {
        action->modifierKeys_ = modKeys;
        action->currentPoint_ = point;
        // The press ends in the WM_CAPTURECHANGED that this sends; the action may be gone afterwards.
        if (::GetCapture() == window.Handle) TWindow::ReleaseCapture();
    }
    window.DefaultProcessing();
}

void TMouseActionDriver::EndOfPress(TWindow& window)
{
    TMouseAction* action = window.MouseAction.get();
    if (!action || action->captureChangeHandled_) return;
    // 1.
    action->captureChangeHandled_ = true;
    if (TPopupTextService* service = PopupTextService()) service->Hide(nullptr);
    ::ClipCursor(action->savedClip_.IsEmpty() ? nullptr : &action->savedClip_);
    // 2.
    action->buttonDown_ = false;
    action->draggingOccurred_ = action->nowDragging_;
    action->nowDragging_ = false;
    // 3. OnButtonUp runs even for a condemned action, which then goes whatever it answers.
    const bool over = action->OnButtonUp();
    if (window.MouseAction.get() != action) return;
    if (over || action->condemned_) {
        window.DeleteMouseAction();
        return;
    }
    // 4. Parked for a further click until the double-click time has passed.
    action->captureChangeHandled_ = false;
    action->deletionTimer_ = ::SetTimer(window.Handle, TMouseAction::DeletionTimerId, ::GetDoubleClickTime(),
                                        &TMouseActionDriver::DeletionTimerProc);
}

int TMouseActionDriver::ModifierKey(TWindow& window, bool down, int virtualKey)
{
    TMouseAction* action = window.MouseAction.get();
    if (!action) return 2;
    action->modifierKeys_ &= ~unsigned(MK_SHIFT | MK_CONTROL);
    if (::GetKeyState(VK_CONTROL) < 0) action->modifierKeys_ |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0) action->modifierKeys_ |= MK_SHIFT;
    return action->OnModifierKey(down, virtualKey);
}

void TMouseActionDriver::ActionTimerProc(HWND handle, UINT, UINT_PTR, DWORD)
{
    TWindow* window = TWindow::GetWindowPtr(handle, nullptr);
    TMouseAction* action = window ? window->MouseAction.get() : nullptr;
    if (!action) return;
    ++action->timerCount_;
    action->OnTimer();
}

void TMouseActionDriver::DeletionTimerProc(HWND handle, UINT, UINT_PTR, DWORD)
{
    TWindow* window = TWindow::GetWindowPtr(handle, nullptr);
    if (!window) {
        ::KillTimer(handle, TMouseAction::DeletionTimerId);
        return;
    }
    if (window->MouseAction) window->MouseAction->deletionTimer_ = 0;
    ::KillTimer(handle, TMouseAction::DeletionTimerId);
    window->DeleteMouseAction();
}
