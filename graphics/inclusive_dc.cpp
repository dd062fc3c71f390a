/*
 * Draws lines, frames, filled rectangles and bitmap cells in inclusive coordinates by turning each
 * shape into the exclusive calls of the wrapped TDC. DrawLine does the main conversion: it moves
 * the end one step past the last point. The integer DrawFrame builds its four edges from DrawHLine
 * and DrawVLine so that each corner pixel is drawn once. DrawRect converts with KxToWindows and
 * lets PaintBitmapBackground take the area before any brush fill, and DrawRectHole fills its bands
 * through DrawRect.
 */
#include "graphics/inclusive_dc.h"

#include "graphics/background_bitmap.h"

#include <algorithm>

namespace {
// Sign of the move along one axis (1, -1 or 0); DrawLine adds it to the end so the exclusive
// LineTo still reaches the end point.
int Step(int from, int to) { return to > from ? 1 : to < from ? -1 : 0; }
}  // namespace

void DC::DrawLine(int x1, int y1, int x2, int y2)
{
    dc_.MoveTo(x1, y1);
    // A line to its own start would draw nothing in the exclusive convention; the point is part of it.
    if (x1 == x2 && y1 == y2) {
        // A one-pixel step to the right covers exactly the start point.
        dc_.LineTo(x2 + 1, y2);
        return;
    }
    // Each axis that moves is extended by one: a line from (0,0) to (3,3) is drawn to (4,4), so
    // (3,3) is included; a horizontal line grows only in x.
    dc_.LineTo(x2 + Step(x1, x2), y2 + Step(y1, y2));
}

void DC::DrawFrame(int l, int t, int r, int b)
{
    // An inverted rectangle draws nothing; a one-pixel one (l == r, t == b) still draws its point
    // through the right edge.
    if (r < l || b < t) return;
    // The horizontal pieces run between the verticals; with no room between them they are left out
    // instead of running backwards past the rectangle.
    const bool room = r - l >= 2;
    if (room) DrawHLine(l + 1, t, r - 1);
    DrawVLine(r, t, b);
    // The bottom is skipped when it is the top row, and the left edge when it is the right column,
    // so no pixel is drawn twice.
    if (room && b != t) DrawHLine(r - 1, b, l + 1);
    if (l != r) DrawVLine(l, b, t);
}

void DC::DrawFrame(TRect& r, unsigned flags)
{
    if (flags & FramePen) {
        DrawFrame(r);
        // The pen frame is the outermost ring, and the inset puts any 3D edge inside it.
        r.Inflate(-1, -1);
    }
    const TColor shadow = GetSystemColor(COLOR_BTNSHADOW);
    const TColor highlight = GetSystemColor(COLOR_BTNHIGHLIGHT);
    auto edge = [&](const TColor& topLeft, const TColor& bottomRight) {
        // Stops once the rectangle has shrunk to nothing, so a small rectangle gets only as many
        // rings as fit.
        if (r.right < r.left || r.bottom < r.top) return;
        dc_.Draw3dRect(KxToWindows(r), topLeft, bottomRight);
        r.Inflate(-1, -1);
    };
    // With both flags set, the sunken ring lies outside the raised one.
    if (flags & FrameSunken) edge(shadow, highlight);
    if (flags & FrameRaised) edge(highlight, shadow);
}

void DC::DrawRect(const TRect& r, HBRUSH brush, int backgroundSlot)
{
    const TRect area = KxToWindows(r);
    if (area.IsEmpty()) return;
    // When the slot paints a bitmap background, it replaces the brush fill entirely.
    if (PaintBitmapBackground(dc_, backgroundSlot, area)) return;
    if (brush) dc_.FillRect(area, brush);
}

void DC::DrawRectHole(const TRect& outer, const TRect& hole, HBRUSH brush, int backgroundSlot)
{
    if (outer.right < outer.left || outer.bottom < outer.top) return;
    // The hole is clipped to the outer rectangle: outer (0,0,9,9) and hole (5,5,20,20) give
    // (5,5,9,9), so only the above and left bands are non-empty.
    const TRect h(std::max(hole.left, outer.left), std::max(hole.top, outer.top), std::min(hole.right, outer.right),
                  std::min(hole.bottom, outer.bottom));
    if (h.right < h.left || h.bottom < h.top) {
        DrawRect(outer, brush, backgroundSlot);
        return;
    }
    // Inclusive bands; DrawRect skips the empty ones.
    DrawRect(TRect(outer.left, outer.top, outer.right, h.top - 1), brush, backgroundSlot);        // above
    // The left and right bands span only the hole's rows, so the corner areas belong to the above
    // and below bands alone.
    DrawRect(TRect(outer.left, h.top, h.left - 1, h.bottom), brush, backgroundSlot);              // left
    DrawRect(TRect(h.right + 1, h.top, outer.right, h.bottom), brush, backgroundSlot);            // right
    DrawRect(TRect(outer.left, h.bottom + 1, outer.right, outer.bottom), brush, backgroundSlot);  // below
}

bool DC::DrawBitmap(const TBitmap& bitmap, int x, int y, int cells, int index, DWORD rop)
{
    // Rejects a cell count of zero or less, and an index outside the strip, before dividing by
    // cells.
    if (cells <= 0 || index < 0 || index >= cells) return false;
    const TSize size = bitmap.Size();
    // Integer division: a 50-pixel strip of 3 cells gives 16-pixel cells, and its last 2 columns
    // are not copied by any index.
    const int cellWidth = size.cx / cells;
    if (cellWidth <= 0) return false;
    TMemoryDC source(dc_);
    source.SelectObject(bitmap);
    // The source x of the cell: index 2 of 16-pixel cells starts at 32.
    return dc_.BitBlt(TRect(x, y, x + cellWidth, y + size.cy), source, TPoint(index * cellWidth, 0), rop);
}

bool DC::DrawBitmap(HINSTANCE module, int resId, int x, int y, int cells, int index, DWORD rop)
{
    HBITMAP loaded = LoadResourceBitmap(module, resId);
    if (!loaded) return false;
    const TBitmap bitmap(loaded, AutoDelete);
    return DrawBitmap(bitmap, x, y, cells, index, rop);
}
