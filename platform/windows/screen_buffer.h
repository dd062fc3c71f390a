#pragma once
// The framebuffer behind the virtual screen and the visible regions of windows on it.

#include "platform/graphics/region.h"
#include "platform/windows/screen.h"
#include "platform/windows/window.h"

namespace kxp {

// The framebuffer, reallocated (and repainted as bare desktop) when the monitors change.
const Surface& ScreenBuffer();
RECT ScreenBounds();                              // the virtual screen, in screen coordinates
void NotifyPresenter(const RECT& screenArea);
void NotifyPresenterCursor(HCURSOR cursor);

// The part of a window (its client area, or the whole window) that shows on the screen, in screen
// coordinates: clipped by its ancestors' client areas and, per the flags, by the siblings above it (and
// above each ancestor that clips its siblings) and by its own children.
Region VisibleRegion(const Window* w, bool wholeWindow, bool clipChildren, bool clipSiblings);

// Paints the bare desktop where `area` shows no top-level window.
void PaintDesktop(const Region& area);

}  // namespace kxp
