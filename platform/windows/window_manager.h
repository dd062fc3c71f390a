#pragma once
// Control of the window manager outside the Win32 names: the platform's own classes, the screen's monitors,
// a simulated other application, the record of beeps, and a reset that gives each test a clean manager.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

#include "platform/windows/user_types.h"

#include <vector>

namespace kxp {

// Registers a class of the platform itself (the built-in controls): global, found for any instance,
// kept across resets, never unregistered.
ATOM RegisterSystemClass(const WNDCLASSEXA& wc);

// The monitors, in screen coordinates; the first is the primary one and must start at 0, 0. The virtual
// screen is their bounding box. Default: one monitor of 1280 x 1024.
void SetMonitors(const std::vector<RECT>& monitors);
std::vector<RECT> Monitors();
// The display changes while the application runs (a presenter's window was resized): sets the monitors as
// SetMonitors does, repaints the desktop, resizes every maximised top-level window to its new maximised
// rectangle, has everything painted again and sends WM_DISPLAYCHANGE (bits per pixel; width and height of
// the primary monitor) to each top-level window. Nothing happens when the monitors stay the same or are
// invalid.
void ChangeMonitors(const std::vector<RECT>& monitors);

// Another application takes the foreground: the active window of this application is deactivated, its
// windows receive WM_ACTIVATEAPP(FALSE) and the focus is killed. A click or SetForegroundWindow brings it back.
void ActivateOtherApplication();

// The system cursors (IDC_ARROW ...), for a resource loader that serves LoadCursor(nullptr, IDC_x);
// null for other identifiers.
HCURSOR SystemCursor(LPCSTR id);

// Told when the application has put new data on the clipboard, for a presenter that offers it to other
// programs. ClipboardChanged is called by the CloseClipboard that ends an opening in which the clipboard
// was emptied or data was set, after the clipboard is closed, on that thread.
class ClipboardListener {
public:
    virtual ~ClipboardListener() = default;
    virtual void ClipboardChanged() = 0;
};
void SetClipboardListener(ClipboardListener* listener);  // null removes; not owned; reset by ResetWindowManager

// Calls that Windows allows only on the window's own thread (DestroyWindow, SetFocus, SetActiveWindow,
// SetCapture, DispatchMessage, SetTimer, KillTimer, CreateCaret) made from another thread: a
// debug build reports each through this function (by default a line on stderr) before the call fails or
// goes on as before; a release build does not check. Returns the previous reporter; null restores the default.
using ThreadMisuseReporter = void (*)(const char* call, HWND hwnd);
ThreadMisuseReporter SetThreadMisuseReporter(ThreadMisuseReporter reporter);

// MessageBeep calls in order, with their types.
const std::vector<UINT>& BeepLog();

// Destroys every window of the calling thread, empties its queue, timers and hooks, unregisters the
// application's classes, clears the clipboard, the input state (pointer at 0, 0, no key or button down,
// no capture) and the beep log, restores the monitors and the default settings, and switches to a virtual
// clock at 0. Registered message numbers and atoms stay.
void ResetWindowManager();

}  // namespace kxp

#endif  // __cplusplus
