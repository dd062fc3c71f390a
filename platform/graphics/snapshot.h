#pragma once
// Pictures to and from PNG files: any bitmap, DC target or surface can be written out, so that people and
// tests can look at what was drawn; PNG files load into 32-bpp DIB sections.
//
// Saving is atomic: the PNG is written to a temporary file beside the target, flushed, then renamed over
// it, so a failed save never leaves a truncated file. Loading rejects malformed files and pictures larger
// than bitmaps may be (32768 pixels a side, 2^27 pixels) with an error instead of crashing or allocating
// without bound.

#include "platform/graphics/surface.h"
#include "platform/kernel/win32_types.h"

#include <optional>
#include <string>
#include <vector>

namespace kxp {

// A decoded picture: top-down 0xAARRGGBB pixels (alpha straight, not premultiplied).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

// Opaque RGB PNGs of what was drawn. False when the file cannot be written or the handle is bad.
bool SavePng(const Surface& surface, const std::string& path);
bool SavePng(HBITMAP bitmap, const std::string& path);
// The whole surface the DC draws into (a memory DC's selected bitmap).
bool SavePng(HDC dc, const std::string& path);

std::optional<Image> ReadPng(const std::string& path);
// A top-down 32-bpp DIB section holding the picture, alpha in the top byte; null on any error.
HBITMAP LoadPngAsDib(const std::string& path);

}  // namespace kxp
