#pragma once
// Image files named by BITMAP, ICON and CURSOR statements, turned into the resource layouts of Windows:
//  - BITMAP: a packed DIB (the info header, its colour table or masks, then the pixels), read from a .bmp.
//  - ICON / CURSOR: one RT_ICON or RT_CURSOR resource per image (a cursor's starts with its hot spot as two
//    16-bit values) and a group resource listing them, read from .ico / .cur files, from a .bmp (one image,
//    fully opaque, hot spot 0,0) or from a .png (kept as PNG data, as icon files may hold it).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kxrc {

std::optional<std::vector<std::uint8_t>> PackedDibFromBmpFile(const std::vector<std::uint8_t>& file, std::string& error);

struct IconImage {
    std::uint16_t width = 0;   // pixels
    std::uint16_t height = 0;  // pixels (not doubled)
    std::uint8_t colorCount = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint16_t hotspotX = 0;
    std::uint16_t hotspotY = 0;
    bool isPng = false;
    std::vector<std::uint8_t> data;  // a DIB with doubled height (XOR then AND mask), or PNG bytes
};

// `cursor` selects .cur semantics (hot spots) and the file type expected of an icon directory.
std::optional<std::vector<IconImage>> ReadIconImages(const std::vector<std::uint8_t>& file, bool cursor, std::string& error);
std::vector<std::uint8_t> IconImageResource(const IconImage& image, bool cursor);
std::vector<std::uint8_t> IconGroupResource(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids,
                                            bool cursor);

}  // namespace kxrc
