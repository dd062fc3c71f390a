#pragma once
// The window manager's records: a window class, a window, and the process-wide state that holds them.
//
// Concept: the window manager owns every window record, addressed by HWND through a handle table. The tree
// of windows hangs from the desktop window (the root): each window has a parent (its container, the desktop
// for top-level windows), an owner (top-level windows only), and its children in z-order, topmost first.
// Rectangles are kept relative to the parent's client area; screen positions are computed by walking up.
//
// Re-entry: every message sent to a window procedure may create, destroy, move or re-parent windows, so
// code that has sent a message never trusts a Window* it held before: it looks the HWND up again (Live()).

#include "platform/windows/user_types.h"
#include "platform/windows/handle_table.h"
#include "platform/windows/paint_state.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kxp {

struct ThreadQueue;

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtraBytes = 0;
    int wndExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;      // when the menu name is a string
    LPCSTR menuId = nullptr;   // when it is a number
    bool system = false;       // registered by the platform: survives resets, cannot be unregistered
    std::vector<std::byte> extra;
    int windows = 0;           // live windows of this class; a class in use cannot be unregistered
};

struct WindowProp {
    std::string name;          // empty when the property is named by an atom
    ATOM atom = 0;
    HANDLE data = nullptr;
};

// The values of a scroll bar: a window's own (SB_HORZ, SB_VERT) or a SCROLLBAR control's.
struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;         // where the thumb is dragged to, while `tracking`
    UINT disabledArrows = 0;  // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN
    bool set = false;         // the application gave it values
    bool tracking = false;    // the thumb is being dragged: it is drawn at trackPos
    int pressedPart = 0;      // the ScrollBarPart held down under the pointer (drawn pushed), 0 for none
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    std::shared_ptr<ThreadQueue> queue;
    DWORD threadId = 0;

    Window* parent = nullptr;
    Window* owner = nullptr;
    Window* firstChild = nullptr;  // topmost child
    Window* lastChild = nullptr;   // bottom child
    Window* next = nullptr;        // the sibling below
    Window* prev = nullptr;        // the sibling above

    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;               // child identifier, or the menu handle of a top-level window
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<std::byte> extra;  // cbWndExtra bytes
    std::string text;
    HFONT font = nullptr;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    std::vector<WindowProp> props;

    RECT window{};                 // in the parent's client coordinates
    RECT client{};                 // in the parent's client coordinates
    RECT normal{};                 // restored rectangle while minimized or maximized (parent coordinates)
    POINT minPos{-1, -1};
    POINT maxPos{-1, -1};
    bool restoreToMaximized = false;
    bool hasRegion = false;        // a window region set by SetWindowRgn (shape kept by the painting family)

    bool created = false;          // WM_NCCREATE accepted
    bool destroying = false;       // DestroyWindow has begun
    bool redraw = true;            // WM_SETREDRAW
    DWORD helpContext = 0;         // SetWindowContextHelpId, reported in HELPINFO
    bool hiddenWithOwner = false;  // hidden because its owner was minimized: shown again on restore
    bool messageOnly = false;      // a message-only window (HWND_MESSAGE): none of the top-level walks see it
    PaintState paint;
    ScrollBarState scroll[2];      // SB_HORZ, SB_VERT

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
};

// Resolves a handle to its live window, or null for null, stale and forged handles.
Window* Live(HWND hwnd);
// Like Live, but sets ERROR_INVALID_WINDOW_HANDLE on failure.
Window* Checked(HWND hwnd);
Window* Desktop();
HWND DesktopHandle();
// The process-wide lock: guards the handle table, the class table, the queue registry and global input.
std::recursive_mutex& WmLock();
inline HandleTable<Window>& WindowTable() {
    static HandleTable<Window> table;
    return table;
}

// Coordinates.
POINT ClientOrigin(const Window* w);           // screen position of the client area's top-left corner
RECT WindowRectOnScreen(const Window* w);
RECT ClientRectOnScreen(const Window* w);
bool IsReallyVisible(const Window* w);         // this window and every ancestor visible
Window* TopLevelOf(Window* w);                 // the ancestor whose parent is the desktop (or w itself)

// Classes (window_class.cpp).
WindowClass* FindClass(LPCSTR nameOrAtom, HINSTANCE instance);
// The built-in control classes (control_support.cpp), registered once; FindClass calls it first.
void RegisterSystemClasses();
void ResetClasses();

}  // namespace kxp
