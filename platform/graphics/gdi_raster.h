#pragma once
// Raster operations: the 256 ternary operations on pattern (P), source (S) and destination (D) pixels, the
// realised brush pattern, and the fills that every shape and blit ends in.
//
// A ternary code's bit i gives the result for the inputs with P = bit 2 of i, S = bit 1, D = bit 0; the
// evaluator applies it bitwise to whole pixels. Each code has a row function compiled for it, so a generic
// operation runs as a straight loop; the common codes are plain copies, fills and xors.

#include "platform/graphics/gdi_dc.h"

namespace kxp::gdi {

using RowOp = void (*)(Pixel* d, const Pixel* s, const Pixel* p, int n);

// Copies `n` pixels (the ranges may overlap). Rows of a few KB run through a vector loop rather than
// the C library's block copy, which hands them to a string instruction that on some CPUs moves rows
// coming from memory at two thirds of a vector loop's speed.
void CopyPixels(Pixel* d, const Pixel* s, int n);

RowOp RopRow(BYTE rop3);

constexpr bool RopUsesPattern(BYTE rop) { return ((rop >> 4) ^ rop) & 0x0F; }
constexpr bool RopUsesSource(BYTE rop) { return ((rop >> 2) ^ rop) & 0x33; }
constexpr bool RopUsesDest(BYTE rop) { return ((rop >> 1) ^ rop) & 0x55; }
constexpr BYTE Rop3Of(DWORD rop) { return BYTE((rop >> 16) & 0xFF); }
// The ternary code that applies a binary mix mode (SetROP2) with the pen as pattern.
BYTE Rop2ToRop3(int rop2);
// One pixel through a ternary code.
Pixel ApplyRop(BYTE rop, Pixel p, Pixel s, Pixel d);

inline constexpr Pixel RgbMask = 0x00FFFFFF;

// A brush as it paints in one DC: solid, or a tile anchored at the brush origin. A hatch brush drawn with
// a transparent background leaves its background pixels alone (the mask).
class PatternSource {
public:
    static PatternSource FromBrush(const Dc& dc, const Brush* brush);
    static PatternSource Solid(Pixel pixel);

    bool IsNull() const { return null_; }
    bool IsSolid() const { return tile_.empty(); }
    bool HasMask() const { return !mask_.empty(); }
    int Height() const { return height_; }
    int Width() const { return width_; }
    Pixel SolidPixel() const { return solid_; }
    // The pattern for `n` pixels of surface row `y` from `x`; `mask` (when the pattern has one) gets 1
    // where the pattern paints.
    void Row(int x, int y, int n, Pixel* out, BYTE* mask) const;
    // Writes the pattern for `n` pixels of surface row `y` from `x` straight into `d` (a copy, the
    // pattern's mask ignored): the tile row once, then the row doubled onto itself, so a wide tiled fill
    // costs a handful of block copies per row.
    void CopyRow(int x, int y, int n, Pixel* d) const;

private:
    bool null_ = false;
    Pixel solid_ = 0;
    int width_ = 0;
    int height_ = 0;
    POINT org_{0, 0};
    std::vector<Pixel> tile_;
    std::vector<BYTE> mask_;
};

// Paints the part of `area` (surface coordinates) inside the DC's clip.
void FillRect(Dc& dc, const RECT& area, const PatternSource& pattern, BYTE rop3);
// Paints the part of `region` (surface coordinates) inside the DC's clip.
void FillRegion(Dc& dc, const Region& region, const PatternSource& pattern, BYTE rop3);
// Paints one pixel (surface coordinates) when it lies inside the DC's clip.
void PlotPixel(Dc& dc, LONG x, LONG y, Pixel color, BYTE rop3);

// The brush and pen colours as the DC paints them.
PatternSource CurrentBrushPattern(const Dc& dc);
Pixel PenPixel(const Dc& dc, const Pen& pen);

}  // namespace kxp::gdi
