#pragma once
// The seam between the window manager and a menu manager. The window manager owns the non-client area of
// a top-level window whose identifier (GWLP_ID, the menu argument of CreateWindowEx) is a menu handle; the
// menu manager, once installed, measures and draws the bar and runs the menu loop for SC_KEYMENU and
// SC_MOUSEMENU (Alt, F10, Alt+letter, clicks on the bar). Without one the bar is SM_CYMENU high, drawn
// empty, and the commands do nothing. SetMenu is SetWindowLongPtr(GWLP_ID) followed by SetWindowPos with
// SWP_FRAMECHANGED.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

#include "platform/windows/user_types.h"

namespace kxp {

class MenuBarProvider {
public:
    virtual ~MenuBarProvider() = default;
    // The bar's height for a window of the given width (the bar may wrap); 0 hides it.
    virtual int BarHeight(HWND hwnd, HMENU menu, int width) = 0;
    // Draws the bar into the window's DC; `bar` is in window coordinates.
    virtual void PaintBar(HWND hwnd, HMENU menu, HDC dc, const RECT& bar) = 0;
    // Runs the menu loop: `command` is SC_KEYMENU (lParam the character, 0 for Alt or F10) or SC_MOUSEMENU
    // (lParam the screen point packed as in WM_SYSCOMMAND).
    virtual void TrackBar(HWND hwnd, HMENU menu, WPARAM command, LPARAM lParam) = 0;
};

// Installs the menu manager (not owned; null removes it). Windows with menus recompute their frames.
void SetMenuBarProvider(MenuBarProvider* provider);
MenuBarProvider* GetMenuBarProvider();

}  // namespace kxp

#endif  // __cplusplus
