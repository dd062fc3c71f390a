/*
 * Blends 8-bit coverage glyphs and fills solid rectangles onto a surface, once for each clip
 * rectangle, each first cut to the surface bounds.
 */
#include "platform/text/glyph_raster.h"

#include <algorithm>

namespace kxp::text {

namespace {

// The part of `a` inside `b` and inside the surface; empty when they do not meet.
RECT Intersect(const RECT& a, const RECT& b, const Surface& surface)
{
    // Clamping to 0 and the surface size keeps every row and column index used below inside the
    // surface.
    return RECT{std::max({a.left, b.left, LONG(0)}), std::max({a.top, b.top, LONG(0)}),
                std::min({a.right, b.right, LONG(surface.width)}),
                std::min({a.bottom, b.bottom, LONG(surface.height)})};
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

void BlendGlyph(const Surface& surface, std::span<const RECT> clip, int x, int y, const GlyphBitmap& glyph,
                Pixel color)
{
    if (surface.IsEmpty() || glyph.IsEmpty())
        return;
    // The top byte of the colour is cleared, so every pixel written carries zero there.
    color &= 0x00FFFFFF;
    const RECT box{x, y, x + glyph.width, y + glyph.height};
    for (const RECT& c : clip) {
        const RECT r = Intersect(box, c, surface);
        if (IsEmpty(r))
            continue;
        for (LONG py = r.top; py < r.bottom; ++py) {
            Pixel* row = surface.Row(py);
            // A glyph at x 10, y 5 and 8 wide, clipped to start at column 12 on row 7, reads from
            // coverage offset (7 - 5) * 8 + (12 - 10) = 18.
            const std::uint8_t* src = glyph.coverage.data() + std::size_t(py - y) * glyph.width + (r.left - x);
            for (LONG px = r.left; px < r.right; ++px, ++src) {
                const std::uint32_t a = *src;
                // Full coverage writes the colour and zero coverage leaves the pixel, so only edge
                // pixels go through BlendPixel.
                if (a == 255)
                    row[px] = color;
                else if (a != 0)
                    row[px] = BlendPixel(row[px] & 0x00FFFFFF, color, a);
            }
        }
    }
}

void FillClipped(const Surface& surface, std::span<const RECT> clip, const RECT& rect, Pixel color)
{
    if (surface.IsEmpty())
        return;
    color &= 0x00FFFFFF;
    for (const RECT& c : clip) {
        const RECT r = Intersect(rect, c, surface);
        if (IsEmpty(r))
            continue;
        for (LONG py = r.top; py < r.bottom; ++py)
            std::fill(surface.Row(py) + r.left, surface.Row(py) + r.right, color);
    }
}

}  // namespace kxp::text
