#pragma once
// TMouseAction: one gesture of the mouse on a window, from the press of a button to its end.
//
// A window that enables actions (TWindow::DoMouseAction) makes one in OnStartMouseAction when a button goes
// down; the window's mouse handlers then feed it the whole gesture: the press, the moves (filtered by the
// coordinates it wants), the start of a drag once the pointer leaves the threshold square, ticks of its own
// timer, the release, and further presses of the same button while it is parked for a double or triple
// click. The action may show a popup text beside the pointer and may own a sub action that follows the
// pointer over every window of the thread (a drag image).
//
// Re-entry: every callback may end the press (CancelAction releases the capture, whose WM_CAPTURECHANGED
// ends the press and may delete the action), so the window checks after each callback that it still holds
// the same action before touching it again.

#include "base/geometry.h"
#include "base/tstring.h"
#include "core/tip_services.h"
#include "platform/win32.h"

class TWindow;

enum EMouseButton : int { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Follows the pointer over every window of the thread while an action owns it. Deleted right after End().
class TMouseSubAction {
public:
    // Virtual: the owning action deletes its sub action through this base.
    virtual ~TMouseSubAction() = default;
    // The pointer's screen point and the window under it, for every mouse message of the thread.
    virtual void OnMouseMove(const TPoint& screen, HWND under) = 0;
    virtual void Show(bool show) = 0;
    // Releases everything the sub action holds.
    virtual void End() = 0;
};

// Shows or hides the thread's current sub action, when there is one.
void ShowDragImage(bool show);

class TMouseAction {
public:
    // Timer identifiers on the action's window: the deletion of a parked action and the action's own timer.
    static constexpr UINT_PTR DeletionTimerId = 100000;
    static constexpr UINT_PTR ActionTimerId = 100001;
    static constexpr int DefaultDragThreshold = 5;

    virtual ~TMouseAction();
    TMouseAction(const TMouseAction&) = delete;
    TMouseAction& operator=(const TMouseAction&) = delete;

    // Takes ownership of a sub action (the previous one is ended) and makes it the thread's current one.
    void SetSubAction(TMouseSubAction* sub);
    TMouseSubAction* GetSubAction() const { return subAction_; }

    bool IsFirstClick() const { return clickCount_ == 0; }
    bool IsDoubleClick() const { return clickCount_ == 1; }
    bool IsTripleClick() const { return clickCount_ == 2; }
    int GetClickCount() const { return clickCount_; }
    bool IsLeftButton() const { return button_ == mbLeft; }
    bool IsRightButton() const { return button_ == mbRight; }
    bool IsMiddleButton() const { return button_ == mbMiddle; }
    EMouseButton GetMouseButton() const { return button_; }
    unsigned GetModifierKey() const { return modifierKeys_; }
    const TPoint& GetStartPoint() const { return startPoint_; }
    const TPoint& GetCurrentPoint() const { return currentPoint_; }
    long GetTimerCount() const { return timerCount_; }
    bool IsNowDragging() const { return nowDragging_; }
    bool HasDraggingOccured() const { return draggingOccurred_; }
    bool IsActionCancelled() const { return cancelled_; }
    bool IsCondemned() const { return condemned_; }
    bool IsButtonDown() const { return buttonDown_; }
    TWindow* GetWindow() const { return window_; }

protected:
    // A negative threshold becomes the default; the side is made odd so that the square centres on the start.
    TMouseAction(const TPoint& start, int dragThreshold);

    virtual void OnButtonDown() {}
    virtual void OnMouseMove() {}
    // 0 nothing more, 1 the window gets a WM_MOUSEMOVE at the pointer, 2 a WM_SETCURSOR.
    virtual int OnModifierKey(bool /*down*/, int /*virtualKey*/) { return 1; }
    virtual void OnTimer() {}
    virtual void OnStartDrag(int /*value*/) {}
    // True: the action is over; false: it waits for a further click.
    virtual bool OnButtonUp() { return true; }
    // Asked after every passed move; an empty text shows nothing. The anchor is in client coordinates;
    // left at y -999 it is the current point.
    virtual void OnPopupText(TString<char>& /*text*/, ERelativePosition* /*position*/, int* /*distance*/,
                             int* /*colour*/, TPoint* /*anchor*/) {}

    // Which coordinate changes are passed to OnMouseMove.
    void NotifyMove(bool x, bool y) { notifyX_ = x, notifyY_ = y; }
    // Confines the cursor until the press ends.
    void ClipCursor(const TRect& screenRect);
    // A repeating timer of `ms` milliseconds (0 stops it); each tick raises the count and calls OnTimer.
    void SetTimer(unsigned ms);
    // Ends the press at once.
    void CancelAction();
    // The action is deleted at the end of the press; its sub action ends now.
    void Condemn();
    void TriggerOnStartDrag(int value);

private:
    friend class TWindow;
    friend class TMouseActionDriver;

    void EndSubAction();

    TMouseSubAction* subAction_ = nullptr;
    TPoint startPoint_, previousPoint_, currentPoint_;
    unsigned modifierKeys_ = 0;
    int clickCount_ = 0;
    DWORD pressTime_ = 0;
    int dragThreshold_;
    EMouseButton button_ = mbLeft;
    UINT_PTR timer_ = 0;
    UINT_PTR deletionTimer_ = 0;
    long timerCount_ = 0;
    unsigned timerInterval_ = 0;
    TWindow* window_ = nullptr;
    TString<char> popupText_;
    TRect savedClip_;
    bool buttonDown_ = false;
    bool nowDragging_ = false;
    bool draggingOccurred_ = false;
    bool notifyX_ = true;
    bool notifyY_ = true;
    bool cancelled_ = false;
    bool captureChangeHandled_ = false;
    bool condemned_ = false;
};
