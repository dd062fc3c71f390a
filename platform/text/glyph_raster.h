#pragma once
// Putting text pixels into a surface: a glyph's grey coverage blended with the text colour, and the solid
// rectangles of underlines, strike-outs and box glyphs. Both touch only pixels inside the clip rectangles
// and inside the surface, whatever the caller passes: a glyph or clip rectangle that reaches past the
// surface edge is cut, never written out of bounds.

#include "platform/graphics/surface.h"
#include "platform/kernel/win32_types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kxp::text {

// A rendered glyph: 8-bit coverage rows (0 leaves the pixel, 255 paints the text colour), placed relative to
// the pen position on the baseline: its top-left pixel is at (pen x + left, baseline - top).
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, row-major, top row first

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// Blends `glyph` with its top-left pixel at (x, y) into the surface.
void BlendGlyph(const Surface& surface, std::span<const RECT> clip, int x, int y, const GlyphBitmap& glyph,
                Pixel color);

// Paints `rect` (exclusive right and bottom) with `color`.
void FillClipped(const Surface& surface, std::span<const RECT> clip, const RECT& rect, Pixel color);

// Pen positions stay within +-kCoordLimit so that adding glyph offsets and sizes can never overflow an int,
// whatever advances or dx values a caller passes.
inline constexpr long long kCoordLimit = 1LL << 29;

constexpr int StepPen(int pen, long long step)
{
    const long long next = pen + step;
    return int(next < -kCoordLimit ? -kCoordLimit : next > kCoordLimit ? kCoordLimit : next);
}

// Blends one channel: coverage 255 gives `src`, 0 keeps `dst`, rounded to nearest.
constexpr std::uint32_t BlendChannel(std::uint32_t dst, std::uint32_t src, std::uint32_t coverage)
{
    return (src * coverage + dst * (255 - coverage) + 127) / 255;
}

constexpr Pixel BlendPixel(Pixel dst, Pixel src, std::uint32_t coverage)
{
    const std::uint32_t r = BlendChannel((dst >> 16) & 0xFF, (src >> 16) & 0xFF, coverage);
    const std::uint32_t g = BlendChannel((dst >> 8) & 0xFF, (src >> 8) & 0xFF, coverage);
    const std::uint32_t b = BlendChannel(dst & 0xFF, src & 0xFF, coverage);
    return (r << 16) | (g << 8) | b;
}

}  // namespace kxp::text
