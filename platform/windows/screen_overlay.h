#pragma once
// A picture laid over the screen that belongs to no window: the drag image of the image lists. It is drawn
// straight into the framebuffer, with the pixels under it saved when it is laid and put back when it is
// lifted. So that windows never paint into it (and never have it saved as their own pixels), the window
// manager lifts it around every drawing that may touch its area: a window DC handed out over it (until the
// DC is released), a scroll of window pixels, a repaint of the bare desktop. It is laid again, over what
// was drawn meanwhile, when the last of those ends.
//
// One overlay at most shows at a time. Screen DCs made with CreateDC("DISPLAY") are not watched: what is
// drawn through them under the overlay is covered by it and lost when it is lifted.

#include "platform/windows/user_types.h"

namespace kxp {

class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // Draws the picture on a DC of the whole screen (logical point = screen point), clipped to its bounds.
    virtual void Draw(HDC screen) const = 0;
    // The window manager was reset with the overlay shown: the screen was repainted, the overlay is gone.
    virtual void Dropped() {}
};

// Shows `overlay` (not owned; it must stay alive until hidden) over `bounds`, in screen coordinates: the
// overlay shown before, this one included, is lifted first. A null overlay or an empty rectangle hides.
void ShowScreenOverlay(const ScreenOverlay* overlay, const RECT& bounds);
void HideScreenOverlay();
// The overlay showing and where (empty when none).
const ScreenOverlay* ShownScreenOverlay();
RECT ScreenOverlayBounds();
// The overlay is drawn on the screen now (not lifted for a drawing under it).
bool ScreenOverlayLaid();

// Something draws into `area` of the screen (screen coordinates) until the matching end: the overlay is
// lifted while it meets any such area, including when it moves onto one, and laid again once none does.
void BeginScreenDrawing(const RECT& area);
void EndScreenDrawing(const RECT& area);

// A drawing for the length of a scope.
class ScreenDrawingScope {
public:
    explicit ScreenDrawingScope(const RECT& area) : area_(area) { BeginScreenDrawing(area_); }
    ~ScreenDrawingScope() { EndScreenDrawing(area_); }
    ScreenDrawingScope(const ScreenDrawingScope&) = delete;
    ScreenDrawingScope& operator=(const ScreenDrawingScope&) = delete;

private:
    RECT area_;
};

// ResetWindowManager: forgets the overlay without putting pixels back (the screen is repainted).
void ResetScreenOverlay();

}  // namespace kxp
