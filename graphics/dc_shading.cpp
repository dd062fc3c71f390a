// The framework's additions to TDC that fill: solid and 3-D rectangles and gradient shading.
#include "graphics/dc.h"

#include "graphics/vertical_shading.h"

namespace {

// Each 8-bit channel moves to the high byte of the 16-bit vertex channel, so 0xFF becomes 0xFF00;
// alpha stays 0.
TRIVERTEX Vertex(LONG x, LONG y, COLORREF c)
{
    return TRIVERTEX{x, y, COLOR16(GetRValue(c) << 8), COLOR16(GetGValue(c) << 8), COLOR16(GetBValue(c) << 8), 0};
}

}  // namespace

// Drawing an empty string with ETO_OPAQUE paints `r` in the background colour; that colour stays
// set on the DC afterwards. A special colour paints nothing.
void TDC::FillSolidRect(const TRect& r, const TColor& color)
{
    if (color.IsSpecialColor()) return;
    SetBkColor(color);
    ::ExtTextOutA(Handle, r.left, r.top, ETO_OPAQUE, &r, "", 0, nullptr);
}

void TDC::Draw3dRect(int x, int y, int width, int height, const TColor& topLeft, const TColor& bottomRight)
{
    if (width <= 0 || height <= 0) return;
    // Top and left edges take topLeft, right and bottom edges bottomRight; for 4 by 3 at (0,0) the
    // right edge spans (3,0)-(4,3), so the top-right and bottom-left corners get bottomRight.
    FillSolidRect(TRect(x, y, x + width - 1, y + 1), topLeft);
    FillSolidRect(TRect(x, y, x + 1, y + height - 1), topLeft);
    FillSolidRect(TRect(x + width - 1, y, x + width, y + height), bottomRight);
    FillSolidRect(TRect(x, y + height - 1, x + width, y + height), bottomRight);
}

void TDC::ShadeRect(const TColor& c1, const TColor& c2, const TRect& r, int mode)
{
    const COLORREF from = c1.GetValue(), to = c2.GetValue();
    // Equal colours need no gradient, so a plain brush fills the rectangle.
    if (from == to) {
        const TBrush brush(from);
        FillRect(r, brush);
        return;
    }
    TRIVERTEX vertices[2] = {Vertex(r.left, r.top, from), Vertex(r.right, r.bottom, to)};
    GRADIENT_RECT mesh{0, 1};
    // Mode 0 shades left to right; any other mode shades top to bottom.
    GradientFill(vertices, 2, &mesh, 1, mode == 0 ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void TDC::ShadeRectTL(const TColor& c1, const TColor& c2, const TRect& r)
{
    const COLORREF from = c1.GetValue(), to = c2.GetValue();
    // Only the top-left corner gets c1; the other three corners get c2.
    TRIVERTEX vertices[4] = {Vertex(r.left, r.top, from), Vertex(r.right, r.top, to), Vertex(r.left, r.bottom, to),
                             Vertex(r.right, r.bottom, to)};
    GRADIENT_TRIANGLE mesh[2] = {{0, 1, 2}, {1, 2, 3}};
    GradientFill(vertices, 4, mesh, 2, GRADIENT_FILL_TRIANGLE);
}

void TDC::ShadeRectV(const TColor& c1, const TColor& c2, const TRect& r, const TRect& clip, bool flat)
{
    ShadeVertical(*this, c1, c2, r, clip, flat);
}
