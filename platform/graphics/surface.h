#pragma once
// A surface is a block of 32-bit pixels that the graphics layer draws into: a bitmap's bits, or an area of
// the virtual screen. Rows may run top-down (positive stride) or bottom-up (negative stride, as a DIB with a
// positive height lays them out); `Row(y)` always gives row y counted from the top.
//
// Pixels are stored B, G, R, x in memory, which reads as 0x00RRGGBB in a little-endian 32-bit word. A
// COLORREF is 0x00BBGGRR: convert with `ToPixel` and `ToColorRef`.

#include "platform/kernel/win32_types.h"

#include <cstddef>
#include <cstdint>

namespace kxp {

using Pixel = std::uint32_t;

struct Surface {
    Pixel* top = nullptr;       // first pixel of the top row
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next one down; negative for bottom-up storage

    Pixel* Row(int y) const { return top + stride * y; }
    bool IsEmpty() const { return top == nullptr || width <= 0 || height <= 0; }
};

constexpr Pixel ToPixel(COLORREF c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
constexpr COLORREF ToColorRef(Pixel p) { return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu); }

}  // namespace kxp
