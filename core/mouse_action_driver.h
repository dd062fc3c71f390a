#pragma once
// TMouseActionDriver: the window's side of the mouse-action protocol. A window's button, move, release,
// capture-change and timer handlers hand their message here; the driver creates, feeds, parks and deletes
// the window's one action.

#include "core/mouse_action.h"

class TWindow;

class TMouseActionDriver {
public:
    // A press (or double-click message) of `button`, on a window that takes presses.
    static void Press(TWindow& window, EMouseButton button, UINT modKeys, const TPoint& point);
    static void Move(TWindow& window, UINT modKeys, const TPoint& point);
    static void Release(TWindow& window, EMouseButton button, UINT modKeys, const TPoint& point);
    // WM_CAPTURECHANGED: the end of the press.
    static void EndOfPress(TWindow& window);
    static int ModifierKey(TWindow& window, bool down, int virtualKey);

    static void ActionTimerProc(HWND handle, UINT, UINT_PTR, DWORD);
    static void DeletionTimerProc(HWND handle, UINT, UINT_PTR, DWORD);

private:
    // Condemns the action, releases the capture (which may end and delete it) and deletes what is left.
    static void Discard(TWindow& window, TMouseAction* action);
    static void ShowPopupText(TWindow& window, TMouseAction& action);
};
