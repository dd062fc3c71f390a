// Screenshots: the framebuffer, or one window's part of it, written as a PNG file through the graphics
// layer's snapshot (atomic: written beside the target, then renamed over it).

#include "platform/windows/screen.h"
#include "platform/graphics/snapshot.h"
#include "platform/windows/user.h"
#include "platform/windows/screen_buffer.h"

namespace kxp {

bool SaveScreenshot(const std::string& path, HWND window) {
    const Surface& s = ScreenBuffer();
    const RECT bounds = ScreenBounds();
    RECT area = bounds;
    if (window && !GetWindowRect(window, &area)) return false;
    if (!IntersectRect(&area, &area, &bounds)) return false;
    OffsetRect(&area, -bounds.left, -bounds.top);
    const Surface part{s.Row(area.top) + area.left, area.right - area.left, area.bottom - area.top, s.stride};
    return SavePng(part, path);
}

}  // namespace kxp
