// TMouseAction: the action's own operations, its sub action and the thread's mouse hook.

#include "core/mouse_action.h"

#include "core/mouse_action_driver.h"
#include "core/window.h"

namespace {

// The thread's mouse hook and the sub action it feeds: at most one of each per thread.
struct TMouseHookRecord {
    HHOOK Hook = nullptr;
    TMouseSubAction* Current = nullptr;
};
// The hook procedure gets no context argument, so it finds its sub action here, one per thread.
thread_local TMouseHookRecord hookRecord;

LRESULT SubActionHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && hookRecord.Current) {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // Every mouse event of the thread reaches the sub action as a screen point and the window
        // under it. The next hook is always called afterwards.
        hookRecord.Current->OnMouseMove(TPoint(info->pt), ::WindowFromPoint(info->pt));
    }
    return ::CallNextHookEx(hookRecord.Hook, code, wParam, lParam);
}

void RemoveHook()
{
    if (!hookRecord.Hook) return;
    ::UnhookWindowsHookEx(hookRecord.Hook);
    hookRecord.Hook = nullptr;
}

}  // namespace

void ShowDragImage(bool show)
{
    if (hookRecord.Current) hookRecord.Current->Show(show);
}

TMouseAction::TMouseAction(const TPoint& start, int dragThreshold)
    : startPoint_(start), previousPoint_(start), currentPoint_(start),
      dragThreshold_((dragThreshold < 0 ? DefaultDragThreshold : dragThreshold) | 1)
{
    RECT clip;
    // The clip in force before the press is kept so that the end of the press can restore it.
    if (::GetClipCursor(&clip)) savedClip_ = TRect(clip);
}

TMouseAction::~TMouseAction()
{
    EndSubAction();
    // Release rather than reset, because the window's pointer still holds this object while it is
    // being destroyed.
    if (window_ && window_->MouseAction.get() == this) (void)window_->MouseAction.release();
}

void TMouseAction::SetSubAction(TMouseSubAction* sub)
{
    if (sub == subAction_) return;
    EndSubAction();
    RemoveHook();
    subAction_ = sub;
    hookRecord.Current = sub;
    // The hook exists only while there is a sub action.
    if (sub) hookRecord.Hook = ::SetWindowsHookExA(WH_MOUSE, &SubActionHook, nullptr, ::GetCurrentThreadId());
}

void TMouseAction::EndSubAction()
{
    TMouseSubAction* sub = subAction_;
    if (!sub) return;
    subAction_ = nullptr;
    // Another action of the same thread may have taken the hook since, so it is removed only when
    // it still feeds this sub action.
    if (hookRecord.Current == sub) {
        RemoveHook();
        hookRecord.Current = nullptr;
    }
    sub->End();
    delete sub;
}

void TMouseAction::ClipCursor(const TRect& screenRect) { ::ClipCursor(&screenRect); }

void TMouseAction::SetTimer(unsigned ms)
{
    // An unchanged interval keeps the timer and its tick count running.
    if (ms == timerInterval_) return;
    const HWND handle = window_ ? window_->Handle : nullptr;
    if (timer_ && handle) ::KillTimer(handle, timer_);
    timer_ = 0;
    if (ms && handle) timer_ = ::SetTimer(handle, ActionTimerId, ms, &TMouseActionDriver::ActionTimerProc);
    timerCount_ = 0;
    timerInterval_ = ms;
}

void TMouseAction::CancelAction()
{
    cancelled_ = true;
    if (window_ && window_->Handle && ::GetCapture() == window_->Handle) TWindow::ReleaseCapture();
}

void TMouseAction::Condemn()
{
    condemned_ = true;
    EndSubAction();
}

void TMouseAction::TriggerOnStartDrag(int value)
{
    OnStartDrag(value);
    // A threshold of 0 stops the square test in the driver, so the drag starts only once.
    dragThreshold_ = 0;
    nowDragging_ = true;
}
