// GradientFill: rectangles shaded along one axis and Gouraud-shaded triangles.
//
// Channels are 16 bits; a pixel takes the high byte. Along a rectangle the colour of column (or row) i of n
// is c1 + (c2 - c1) * i / n, truncated: the first column is exactly the start colour and the end colour
// is approached but, like the classic implementation, not reached on the last column.
#include "platform/graphics/gdi_paint.h"
#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cmath>

using namespace kxp;
using namespace kxp::gdi;

namespace {

struct Color16 {
    long r, g, b;
};

Color16 Of(const TRIVERTEX& v) { return Color16{v.Red, v.Green, v.Blue}; }

Pixel ToPixel16(long r, long g, long b)
{
    return (Pixel((r >> 8) & 0xFF) << 16) | (Pixel((g >> 8) & 0xFF) << 8) | Pixel((b >> 8) & 0xFF);
}

Pixel Lerp(const Color16& a, const Color16& b, long i, long n)
{
    return ToPixel16(a.r + (b.r - a.r) * i / n, a.g + (b.g - a.g) * i / n, a.b + (b.b - a.b) * i / n);
}

void FillGradientRect(Dc& dc, const TRIVERTEX& v1, const TRIVERTEX& v2, bool vertical)
{
    // The rectangle spans the two vertices; colours follow the vertices, whichever corner each one names.
    const TRIVERTEX& first = (vertical ? v1.y <= v2.y : v1.x <= v2.x) ? v1 : v2;
    const TRIVERTEX& second = &first == &v1 ? v2 : v1;
    const RECT logical{std::min(v1.x, v2.x), std::min(v1.y, v2.y), std::max(v1.x, v2.x), std::max(v1.y, v2.y)};
    const RECT area = dc.ToSurface(logical);
    if (RectEmpty(area)) return;
    const long n = vertical ? long(area.bottom) - area.top : long(area.right) - area.left;
    const Color16 a = Of(first);
    const Color16 b = Of(second);
    const bool mono = dc.IsMono();
    auto realize = [&](Pixel p) { return mono ? dc.Realize(ToColorRef(p)) : p; };
    const Region visible = dc.Clip().Clipped(area);
    if (vertical) {
        for (const RECT& r : visible.Rects())
            for (LONG y = r.top; y < r.bottom; ++y) {
                const Pixel p = realize(Lerp(a, b, long(y) - area.top, n));
                Pixel* row = dc.Target().Row(int(y));
                std::fill(row + r.left, row + r.right, p);
            }
        return;
    }
    // Every row of a horizontal gradient is the same: compute its visible part once and copy it.
    const RECT box = visible.Box();
    std::vector<Pixel> line(std::size_t(box.right - box.left));
    for (LONG x = box.left; x < box.right; ++x) line[std::size_t(x - box.left)] = realize(Lerp(a, b, long(x) - area.left, n));
    for (const RECT& r : visible.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            std::copy(line.begin() + (r.left - box.left), line.begin() + (r.right - box.left),
                      dc.Target().Row(int(y)) + r.left);
}

void FillGradientTriangle(Dc& dc, const TRIVERTEX& v1, const TRIVERTEX& v2, const TRIVERTEX& v3)
{
    const POINT pts[3] = {dc.ToSurface(POINT{v1.x, v1.y}), dc.ToSurface(POINT{v2.x, v2.y}), dc.ToSurface(POINT{v3.x, v3.y})};
    const Region shape = Region::Combine(Region::FromPolygon(pts, false, &dc.Clip().Box()), dc.Clip(), Region::Op::And);
    const double x1 = pts[0].x, y1 = pts[0].y, x2 = pts[1].x, y2 = pts[1].y, x3 = pts[2].x, y3 = pts[2].y;
    const double det = (y2 - y3) * (x1 - x3) + (x3 - x2) * (y1 - y3);
    if (det == 0) return;
    const Color16 c[3] = {Of(v1), Of(v2), Of(v3)};
    const bool mono = dc.IsMono();
    for (const RECT& r : shape.Rects()) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            Pixel* row = dc.Target().Row(int(y));
            for (LONG x = r.left; x < r.right; ++x) {
                // Barycentric weights at the pixel centre, clamped so that edge pixels stay in range.
                const double px = x + 0.5, py = y + 0.5;
                double w1 = ((y2 - y3) * (px - x3) + (x3 - x2) * (py - y3)) / det;
                double w2 = ((y3 - y1) * (px - x3) + (x1 - x3) * (py - y3)) / det;
                w1 = std::clamp(w1, 0.0, 1.0);
                w2 = std::clamp(w2, 0.0, 1.0 - w1);
                const double w3 = 1.0 - w1 - w2;
                auto channel = [&](long Color16::*m) {
                    return long(c[0].*m * w1 + c[1].*m * w2 + c[2].*m * w3);
                };
                const Pixel p = ToPixel16(channel(&Color16::r), channel(&Color16::g), channel(&Color16::b));
                row[x] = mono ? dc.Realize(ToColorRef(p)) : p;
            }
        }
    }
}

}  // namespace

BOOL GradientFill(HDC handle, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount, ULONG mode)
{
    if (!vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    if (mode == GRADIENT_FILL_TRIANGLE) {
        const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
        for (ULONG i = 0; i < meshCount; ++i) {
            const GRADIENT_TRIANGLE& t = triangles[i];
            if (t.Vertex1 >= vertexCount || t.Vertex2 >= vertexCount || t.Vertex3 >= vertexCount) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            FillGradientTriangle(*dc, vertices[t.Vertex1], vertices[t.Vertex2], vertices[t.Vertex3]);
        }
        return TRUE;
    }
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG i = 0; i < meshCount; ++i) {
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        FillGradientRect(*dc, vertices[rects[i].UpperLeft], vertices[rects[i].LowerRight], mode == GRADIENT_FILL_RECT_V);
    }
    return TRUE;
}
