#pragma once
// The virtual screen: one framebuffer of 32-bit pixels covering every monitor, which windows draw into
// directly through their DCs, clipped to their visible regions (no composition). A presenter (for example
// an X11 window showing the screen) attaches here; it is told which areas changed and feeds its input to
// the simulator in platform/windows/input.h. The window manager knows nothing else about it.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

#include "platform/graphics/surface.h"
#include "platform/windows/user_types.h"

#include <string>

namespace kxp {

class ScreenPresenter {
public:
    virtual ~ScreenPresenter() = default;
    // Pixels of `area` (screen coordinates) changed. Called on the thread that drew them.
    virtual void Invalidated(const RECT& area) = 0;
    // SetCursor chose another cursor (a system cursor is SystemCursor(IDC_x); null hides the pointer).
    virtual void CursorChanged(HCURSOR /*cursor*/) {}
};

void SetScreenPresenter(ScreenPresenter* presenter);  // null detaches; not owned

// The framebuffer; row 0 is the top of the virtual screen (SM_YVIRTUALSCREEN).
const Surface& ScreenSurface();
COLORREF ScreenPixel(int x, int y);  // screen coordinates; CLR_INVALID outside

// Writes the screen, or one window's area of it (frame included), as a PNG file. False on failure
// (bad window, unwritable path); the file is replaced atomically.
bool SaveScreenshot(const std::string& path, HWND window = nullptr);

}  // namespace kxp

#endif  // __cplusplus
