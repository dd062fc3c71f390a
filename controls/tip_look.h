#pragma once
// The look that tooltips and popup texts share: the shared interface font, the size of a one-line text
// with its margins, a frame in the window-frame colour and the text centred on one line.

#include "base/geometry.h"
#include "platform/win32.h"

#include <string>

// Tabs become eight spaces: tips show one line without tab stops.
std::string ExpandTipTabs(const std::string& text);
// The text's extent in the tip font plus the margins (8 across, 4 down).
TSize MeasureTip(const std::string& text);
// Frames `client` and writes the text centred on one line, on a transparent background.
void PaintTip(HDC dc, const TRect& client, const std::string& text, COLORREF background, COLORREF textColour);
// The font tips are written in.
HFONT TipFont();
// A tip never shows over another program's window: true when the foreground window is another process's.
bool ForegroundBelongsToAnotherProcess();
// Moves `rect` (keeping its size) inside the screen that holds `point`.
void KeepOnScreenOf(const TPoint& point, TRect& rect);
