#pragma once
// Turns resource image data into graphics objects: packed DIBs into bitmaps, icon and cursor images (DIB or
// PNG) into icons. Every size and offset is checked against the data before it is read.

#include "platform/kernel/win32_types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kxp::res {

// Where the parts of a packed DIB lie, after checking them against `size`.
struct PackedDib {
    std::size_t headerSize = 0;   // info header with its colour table and masks
    std::size_t bitsSize = 0;     // the pixels, uncompressed
    int width = 0;
    int height = 0;               // absolute
    int bitCount = 0;
    int colorCount = 0;           // entries of the colour table that pixels index
};
std::optional<PackedDib> ParsePackedDib(const std::uint8_t* data, std::size_t size);

struct BitmapOptions {
    bool dibSection = false;
    bool map3dColors = false;
    bool transparent = false;
};
HBITMAP BitmapFromPackedDib(const std::uint8_t* data, std::size_t size, const BitmapOptions& options);
HICON IconFromImage(const std::uint8_t* data, std::size_t size, bool icon);
// The id of the best entry of a group directory for the size asked (0 asks for 32 x 32); 0 when none.
int BestIconId(const std::uint8_t* directory, std::size_t size, bool icon, int width, int height);

}  // namespace kxp::res
