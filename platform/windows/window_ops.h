#pragma once
// Operations shared between the window manager's families (tree, creation, positioning, focus, input,
// painting). Every function here runs on the window's own thread.

#include "platform/windows/user_types.h"
#include "platform/windows/window.h"

#include <atomic>
#include <string_view>
#include <vector>

namespace kxp {

// Text helpers (atoms.cpp).
bool EqualNoCase(std::string_view a, std::string_view b);
ATOM AddAtom(std::string_view name);          // 0xC000.. ; same text (any case), same atom
ATOM FindAtom(std::string_view name);
bool AtomName(ATOM atom, std::string& name);

// The screen (system.cpp).
RECT VirtualScreenRect();
RECT PrimaryWorkArea();

// Tree (window_tree.cpp). `after` null = top of the siblings; HWND_BOTTOM handled by the caller.
void LinkBelow(Window* parent, Window* w, Window* above);
void LinkAtBottom(Window* parent, Window* w);
void Unlink(Window* w);
bool IsDescendant(const Window* ancestor, const Window* w);
// Places a top-level window at the top of its band (topmost windows above the rest) and keeps the windows
// it owns above it.
void RaiseTopLevel(Window* w);

// Creation and destruction (window_create.cpp).
void DestroyAllWindowsOfThread(DWORD threadId);
// Removes the windows of a thread that has ended, without messages (its procedures cannot run any more).
void DestroyWindowsOfEndedThread(DWORD threadId);

// The menu bar's height through the menu manager, SM_CYMENU without one (nonclient.cpp).
int MenuBarHeight(const Window* w, int width);

// Positioning (window_pos.cpp).
LONG_PTR ChangeStyle(Window* w, int index, DWORD value);
bool SetWindowPosCore(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// What one move of a batch touched on the screen, for the batch to invalidate once at its end.
struct MoveTouch {
    bool redraw = false;   // something changed that is drawn (SWP_NOREDRAW not given)
    bool shownBefore = false;
    RECT before{};         // what the window could show before the move (ReachableOnScreen)
};
// The same, for a batch of positions (EndDeferWindowPos): invalidates nothing, and tells the caller what to
// invalidate instead.
bool SetWindowPosCore(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, MoveTouch& touch);
void ComputeNonClient(const Window* w, RECT& windowToClient);  // shrinks a window rect to its client rect
MINMAXINFO QueryMinMaxInfo(HWND hwnd);
void RememberNormalRect(Window* w);
// Gives a hidden window, just created with WS_MAXIMIZE or WS_MINIMIZE (`state`), that state's rectangle
// without showing or activating it.
void PlaceHiddenInState(HWND hwnd, DWORD state);

// Focus, activation and capture (focus.cpp).
bool ActivateWindow(HWND hwnd, WORD how, bool focus);
void ActivateOtherWindow(Window* leaving);
void OnWindowDestroying(Window* w);           // focus and capture leave a window that WM_DESTROY reaches
void ResetFocusState();
// A thread that has ended leaves the foreground to no one.
void ForgetForegroundThread(DWORD threadId);
// The screen's capture goes with its window, however the window goes.
void ForgetCaptureOf(HWND hwnd);

// Reports, in debug builds, a call on another thread's window that Windows allows only on the window's own
// thread (message_queue.cpp). Returns true when the caller is such another thread.
bool ReportForeignThread(const char* call, HWND hwnd);

// Hooks (hooks.cpp). The count of hooks installed in every thread together lets the hot paths skip the
// hook lists with one load.
inline std::atomic<int> g_installedHooks{0};
inline bool AnyHooks() { return g_installedHooks.load(std::memory_order_relaxed) != 0; }
bool HasHooks(int type);
LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam);
void ResetHooks();

// Timers (timers.cpp).
void KillWindowTimers(HWND hwnd);
// The earliest due timer (or hover deadline) whose message the filter takes; removing it reschedules a
// timer and ends a hover.
bool TakeDueTimer(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG& out);
bool MessageInRange(UINT msg, UINT min, UINT max);
bool NextTimerDue(const ThreadQueue& q, ULONGLONG& due);

// Input (input.cpp).
bool CookNextInput(ThreadQueue& q);           // turns one raw event for this thread into queued messages
bool HasRawInputFor(DWORD threadId);
void UpdateKeyStateFromMessage(ThreadQueue& q, const MSG& msg);
void ForgetTrackingFor(HWND hwnd);
struct Timer;
// Hover deadlines that another thread ended (the pointer left the window): dropped by the owner thread,
// the only one that touches its timers; an ended one is never due.
void DropEndedHoverDeadlines(ThreadQueue& q);
bool IsEndedHoverDeadline(const Timer& t);
// The message of a due hover deadline: the point and keys as they are now (input.cpp).
MSG HoverMessage(HWND hwnd, UINT message);
void ResetInput();

// Painting (painting.cpp).
bool FindWindowToPaint(ThreadQueue& q, HWND filter, HWND& found);
// What a window shows on the screen, frame included (before and after a change of geometry).
Region ShownArea(const Window* w);
// Invalidates after a change: the window (whole when `reshaped`, else what it newly shows) and, in the
// windows below, what it uncovered; the bare desktop is painted at once.
void InvalidateAfterGeometry(Window* w, const Region& before, bool reshaped);
// What a window no longer covers (a screen area): the bare desktop is painted at once, the windows showing
// there (but `except`) get WM_PAINT with erasing.
void InvalidateUncovered(const Region& exposed, const Window* except);
// What a window can show on the screen: its rectangle within its ancestors' client areas, siblings and
// shape not subtracted (a batch of moves invalidates a little more than each move alone would, never less).
RECT ReachableOnScreen(const Window* w);
// After a batch of moves of windows inside the top-level window `top` (nothing outside it can have
// changed): the windows `placed` (moved, and showing) are invalidated whole with their descendants, as one
// move alone would; in the others, what the screen rectangles `uncovered` (where the moved windows showed
// before) cover.
void InvalidateBatchWithin(Window* top, std::vector<RECT> uncovered, std::vector<HWND> placed);
void ResetPainting();

// Cursors and system state (system.cpp).
HCURSOR SystemCursor(LPCSTR id);
void ResetSystemState();

// Clipboard (clipboard.cpp).
void ResetClipboard();
void ReleaseClipboardOwner(HWND hwnd);

}  // namespace kxp

namespace kxp {
// Hit-testing (window_tree.cpp): the deepest visible window under a screen point, asking each candidate
// WM_NCHITTEST and passing over those that answer HTTRANSPARENT to the windows below them. A disabled child
// gives its area to its parent. Returns null over the bare desktop.
Window* HitTestAt(POINT screen, LRESULT& hit);
}  // namespace kxp

namespace kxp {
// window_pos.cpp: where a maximised window goes, from WM_GETMINMAXINFO (the work area by default).
RECT MaximizedRect(HWND hwnd);
}  // namespace kxp

namespace kxp {
HWND ScreenCapture();  // focus.cpp: the window that captures the mouse, or null
}  // namespace kxp

namespace kxp {
// Painting entry points used by DefWindowProc (painting.cpp, nonclient_paint.cpp).
void DefaultPaint(HWND hwnd);                      // BeginPaint + EndPaint
LRESULT DefaultEraseBackground(HWND hwnd, HDC dc); // fills with the class brush
void PaintNonClient(HWND hwnd);                    // the classic frame, caption and buttons
void RedrawFrameNow(HWND hwnd);
// After SetSysColors: WM_SYSCOLORCHANGE to every top-level window, then everything is painted again.
void BroadcastSysColorChange();
void InvalidateWhole(HWND hwnd);                   // client and frame, with erase, and the children
// The modal move and size loop (sizemove.cpp): SC_MOVE or SC_SIZE started with the mouse at `start`.
void RunSizeMoveLoop(HWND hwnd, WPARAM command, POINT start);
// Tracks a pressed caption button until the button is released; true when released over it.
bool TrackCaptionButton(HWND hwnd, LRESULT hit);
// Carets (caret.cpp): hidden while a window paints, and blinking on the clock.
void HideCaretForPaint(HWND hwnd);
void ShowCaretAfterPaint(HWND hwnd);
void UpdateCaretBlink();
void ForgetCaretOf(HWND hwnd);
void ResetCaret();
}  // namespace kxp
