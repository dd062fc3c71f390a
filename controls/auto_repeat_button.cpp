// TAutoRepeatButton: the three repeat rates on the timer, and the press messages.

#include "controls/auto_repeat_button.h"

#include "events/response_table.h"

TAutoRepeatButton::TAutoRepeatButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                                     bool isDefault, TModule* module)
    : TWindow(parent, text, module), TControl(parent, id, text, x, y, w, h, module)
{
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TAutoRepeatButton::TAutoRepeatButton(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, resId, module)
{
}

bool TAutoRepeatButton::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TAutoRepeatButton;
    // A double-click is handled as another press, so a quick second click starts its own repeat
    // cycle.
    static constexpr auto table = ResponseTable<T>(
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONUP, Crack::WParamPointL, &T::EvLButtonUp>,
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<WM_CAPTURECHANGED, Crack::LParam, &T::EvCaptureChanged>);
    return SearchTables<T, TControl>(this, table, info, match);
}

// Only one timer runs at a time. SetTimer with a window returns the id it was given, so timer_
// holds the id that EvTimer compares.
void TAutoRepeatButton::StartTimer(UINT_PTR id, UINT periodMs)
{
    StopTimer();
    timer_ = ::SetTimer(Handle, id, periodMs, nullptr);
}

void TAutoRepeatButton::StopTimer()
{
    if (timer_ && Handle) ::KillTimer(Handle, timer_);
    timer_ = 0;
}

void TAutoRepeatButton::SendCommand()
{
    if (const HWND parent = ::GetParent(Handle))
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Handle), 0), LPARAM(Handle));
}

void TAutoRepeatButton::PostPress(bool pressed)
{
    if (const HWND parent = ::GetParent(Handle)) ::PostMessageA(parent, PressMessage, pressed ? 1 : 0, LPARAM(Handle));
}

void TAutoRepeatButton::EvLButtonDown(UINT, TPoint)
{
    // The default handling goes first, so the platform button draws itself pressed and takes the
    // capture before the repeat starts.
    DefaultProcessing();
    PostPress(true);
    StopTimer();
    // This clears the hold. If the button is released before the first tick, EvCaptureChanged then
    // sends one command.
    held_ = false;
    count_ = 0;
    if (::GetCapture() != Handle) SetCapture();
    StartTimer(FirstTimer, FirstDelayMs);
}

void TAutoRepeatButton::EvTimer(UINT_PTR id)
{
    // Any timer that is not the running one goes to the default handling.
    if (id != timer_) {
        DefaultProcessing();
        return;
    }
    held_ = true;
    if (id == FirstTimer) {
        // The first delay only leads to the repeat rate: the first command comes one period later.
        StartTimer(RepeatTimer, RepeatMs);
        return;
    }
    // Once ten commands in a row have been sent, the next tick switches to the 33 ms timer.
    if (count_ == RepeatsBeforeFast) StartTimer(FastTimer, FastMs);
    POINT cursor;
    RECT window;
    ::GetCursorPos(&cursor);
    ::GetWindowRect(Handle, &window);
    // While the cursor is off the button, no command is sent and the count starts over from zero.
    if (TRect(window).Contains(TPoint(cursor))) {
        ++count_;
        SendCommand();
    } else {
        count_ = 0;
    }
}

void TAutoRepeatButton::EvLButtonUp(UINT, TPoint)
{
    // Set before the default handling, so the capture loss it causes sends no second command
    // alongside the ordinary click.
    held_ = true;
    // The platform button ends the press and sends the ordinary click.
    DefaultProcessing();
    if (Handle && ::GetCapture() == Handle) ReleaseCapture();
}

void TAutoRepeatButton::EvCaptureChanged(HWND)
{
    StopTimer();
    // A press that ended before the first tick without a button-up still counts once.
    if (!held_) SendCommand();
    PostPress(false);
    DefaultProcessing();
}

void TAutoRepeatButton::CleanupWindow()
{
    // The timer is killed while Handle is still valid.
    StopTimer();
    TControl::CleanupWindow();
}
