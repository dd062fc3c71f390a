/*
 * Reads image files into Windows resource layouts. PackedDibFromBmpFile checks a .bmp and strips
 * its 14-byte file header. ReadIconImages turns a .bmp, a .png or an icon/cursor directory into a
 * list of IconImage values, each holding its own image bytes. Each image then becomes one resource
 * through IconImageResource. IconGroupResource writes the directory for those images, taking the
 * resource ids in the same order as the images. Errors come back as an empty optional, with the
 * message in `error`.
 */
#include "tools/rc/image_files.h"

#include "tools/rc/byte_writer.h"

#include <cstring>

namespace kxrc {
namespace {

constexpr std::uint32_t CoreHeaderSize = 12;  // the old OS/2 header: 16-bit sizes, 3-byte colours
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;
constexpr std::int64_t MaxDimension = 32768;
constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Little-endian reads. These do no bounds checks, so every caller must first check the size.
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) { return U16(b, at) | (std::uint32_t(U16(b, at + 2)) << 16); }
std::uint32_t U32BigEndian(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // PNG stores its integers big-endian.
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

bool IsPng(const std::vector<std::uint8_t>& b, std::size_t at = 0)
{
    return b.size() >= at + 8 && std::memcmp(b.data() + at, PngSignature, 8) == 0;
}

// Width and height of a PNG from its IHDR chunk.
bool PngSize(const std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t& w, std::uint32_t& h)
{
    // The 8-byte signature and the 4-byte chunk length come before the IHDR tag at 12. The width
    // is at 16 and the height at 20, so 24 bytes are needed.
    if (b.size() < at + 24 || std::memcmp(b.data() + at + 12, "IHDR", 4) != 0)
        return false;
    w = U32BigEndian(b, at + 16);
    h = U32BigEndian(b, at + 20);
    return w > 0 && h > 0 && w <= MaxDimension && h <= MaxDimension;
}

std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t n)
{
    // The caller must ensure that at + n does not exceed b.size().
    return {b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> PackedDibFromBmpFile(const std::vector<std::uint8_t>& file, std::string& error)
{
    // 1. File header: "BM", then the offset of the pixels at byte 10.
    if (file.size() < 14 + CoreHeaderSize || file[0] != 'B' || file[1] != 'M') {
        error = "not a BMP file";
        return std::nullopt;
    }
    const std::uint32_t bitsOffset = U32(file, 10);
    const std::uint32_t hs = U32(file, 14);
    // Only the known header sizes are accepted: 12 is the core header, 40 the info header, and the
    // others are its longer forms.
    if (hs != CoreHeaderSize && hs != InfoHeaderSize && hs != 52 && hs != 56 && hs != 64 && hs != 108 && hs != 124) {
        error = "unknown bitmap header size " + std::to_string(hs);
        return std::nullopt;
    }
    if (file.size() < 14 + std::size_t(hs)) {
        error = "bitmap header truncated";
        return std::nullopt;
    }
    // 2. Info header.
    std::int64_t width, height;
    std::uint32_t bpp, compression = BiRgb, sizeImage = 0, colorsUsed = 0, planes;
    if (hs == CoreHeaderSize) {
        // Core sizes are unsigned 16-bit values, so a core bitmap is always bottom-up. Info sizes
        // are signed 32-bit values, and a negative height marks top-down rows.
        width = U16(file, 18);
        height = U16(file, 20);
        planes = U16(file, 22);
        bpp = U16(file, 24);
    } else {
        width = std::int32_t(U32(file, 18));
        height = std::int32_t(U32(file, 22));
        planes = U16(file, 26);
        bpp = U16(file, 28);
        compression = U32(file, 30);
        sizeImage = U32(file, 34);
        colorsUsed = U32(file, 46);
    }
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > MaxDimension || rows == 0 || rows > MaxDimension || planes != 1) {
        error = "bad bitmap size or planes";
        return std::nullopt;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        error = "unsupported bit count " + std::to_string(bpp);
        return std::nullopt;
    }
    const bool rle = compression == BiRle8 || compression == BiRle4;
    if (!(compression == BiRgb || (compression == BiRle8 && bpp == 8) || (compression == BiRle4 && bpp == 4) ||
          (compression == BiBitfields && (bpp == 16 || bpp == 32)))) {
        error = "unsupported compression " + std::to_string(compression);
        return std::nullopt;
    }
    if (rle && height < 0) {
        error = "a compressed bitmap cannot be top-down";
        return std::nullopt;
    }
    // 3. Colour table and masks.
    const std::uint32_t maxColors = bpp <= 8 ? (1u << bpp) : 256u;
    if (colorsUsed > maxColors) {
        error = "colour table larger than the bit count allows";
        return std::nullopt;
    }
    // With no count given, paletted bitmaps get the full table, for example 256 entries at 8 bits;
    // deeper bitmaps get none.
    const std::uint32_t colors = colorsUsed ? colorsUsed : (bpp <= 8 ? 1u << bpp : 0u);
    // Only the 40-byte header is followed by three separate DWORD masks. The longer headers hold
    // the masks inside themselves, so nothing is added for them.
    const std::uint32_t masks = compression == BiBitfields && hs == InfoHeaderSize ? 12 : 0;
    // Core entries are 3 bytes and the others are 4. Example: 8 bits, info header, no count gives
    // 1024 bytes, so headerEnd = 14 + 40 + 1024 = 1078.
    const std::size_t tableBytes = std::size_t(colors) * (hs == CoreHeaderSize ? 3 : 4) + masks;
    const std::size_t headerEnd = 14 + std::size_t(hs) + tableBytes;
    if (file.size() < headerEnd) {
        error = "colour table truncated";
        return std::nullopt;
    }
    // 4. Pixels: where the file header says, unless it points into the header (some writers leave it 0).
    const std::size_t bitsAt = bitsOffset >= headerEnd && bitsOffset <= file.size() ? bitsOffset : headerEnd;
    // Rows are padded to 4 bytes. Example: width 10 at 24 bits gives (240 + 31) / 32 = 8 DWORDs,
    // so 32 bytes per row.
    const std::size_t stride = std::size_t((width * bpp + 31) / 32) * 4;
    // Compressed rows have no fixed size, so only biSizeImage says how much to take. A value of
    // zero is rejected below.
    const std::size_t need = rle ? sizeImage : stride * std::size_t(rows);
    if (need == 0 || file.size() - bitsAt < need) {
        error = "pixel data truncated";
        return std::nullopt;
    }
    // The packed DIB is the header and table copied as they are, followed directly by the pixels.
    // Any gap the file left between them is dropped.
    std::vector<std::uint8_t> dib = Slice(file, 14, hs + tableBytes);
    dib.insert(dib.end(), file.begin() + std::ptrdiff_t(bitsAt), file.begin() + std::ptrdiff_t(bitsAt + need));
    return dib;
}

namespace {

std::optional<IconImage> IconFromBitmap(const std::vector<std::uint8_t>& file, std::string& error)
{
    auto dib = PackedDibFromBmpFile(file, error);
    if (!dib)
        return std::nullopt;
    const std::vector<std::uint8_t>& d = *dib;
    // Offsets here are relative to the DIB header: 0 is its size, 4 the width, 8 the height, 14
    // the bit count and 16 the compression.
    if (U32(d, 0) < InfoHeaderSize || U32(d, 16) != BiRgb || std::int32_t(U32(d, 8)) < 0) {
        error = "an icon made from a bitmap needs a bottom-up, uncompressed bitmap with an info header";
        return std::nullopt;
    }
    IconImage image;
    const std::int32_t w = std::int32_t(U32(d, 4)), h = std::int32_t(U32(d, 8));
    image.width = std::uint16_t(w);
    image.height = std::uint16_t(h);
    image.bitCount = U16(d, 14);
    // Below 8 bits the count is 1 << bits, for example 16 at 4 bits. At 8 bits and above it is 0.
    // planes keeps its default of 1.
    image.colorCount = image.bitCount < 8 ? std::uint8_t(1u << image.bitCount) : 0;
    ByteWriter out;
    out.Bytes(d);
    std::vector<std::uint8_t> bytes = out.Take();
    // Height doubled (colour image over the mask); the mask is all zero: every pixel opaque.
    const std::uint32_t doubled = std::uint32_t(h) * 2;
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = std::uint8_t(doubled >> (8 * i));
        bytes[20 + i] = 0;  // biSizeImage: readers compute it
    }
    // The AND mask is 1 bit per pixel, padded to 4 bytes per row. Example: width 10 gives 4 bytes
    // per row, so a 10 x 10 image gains 40 zero bytes.
    bytes.resize(bytes.size() + std::size_t((w + 31) / 32) * 4 * std::size_t(h), 0);
    image.data = std::move(bytes);
    return image;
}

std::optional<IconImage> IconFromPng(const std::vector<std::uint8_t>& file, std::string& error)
{
    std::uint32_t w, h;
    if (!PngSize(file, 0, w, h)) {
        error = "malformed PNG header";
        return std::nullopt;
    }
    IconImage image;
    image.width = std::uint16_t(w);
    image.height = std::uint16_t(h);
    image.bitCount = 32;
    image.isPng = true;
    // The whole PNG file is the image. Only its IHDR size is read.
    image.data = file;
    return image;
}

}  // namespace

std::optional<std::vector<IconImage>> ReadIconImages(const std::vector<std::uint8_t>& file, bool cursor, std::string& error)
{
    // The signature is tested first, so a .bmp or .png is accepted for either an icon or a cursor
    // without the type check below.
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
        auto image = IconFromBitmap(file, error);
        return image ? std::optional<std::vector<IconImage>>({std::move(*image)}) : std::nullopt;
    }
    if (IsPng(file)) {
        auto image = IconFromPng(file, error);
        return image ? std::optional<std::vector<IconImage>>({std::move(*image)}) : std::nullopt;
    }
    // An icon directory: reserved 0, type 1 (icon) or 2 (cursor), count, then 16-byte entries.
    if (file.size() < 6 || U16(file, 0) != 0 || (U16(file, 2) != 1 && U16(file, 2) != 2)) {
        error = "not an icon, cursor, BMP or PNG file";
        return std::nullopt;
    }
    if ((U16(file, 2) == 2) != cursor) {
        error = cursor ? "an icon file where a cursor (.cur) is expected" : "a cursor file where an icon (.ico) is expected";
        return std::nullopt;
    }
    const std::size_t count = U16(file, 4);
    if (count == 0 || file.size() < 6 + 16 * count) {
        error = count == 0 ? "the file holds no image" : "image directory truncated";
        return std::nullopt;
    }
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * i;
        const std::uint32_t bytes = U32(file, e + 8), offset = U32(file, e + 12);
        // The bound is written as `bytes > size - offset` so the sum cannot overflow. Fewer than 8
        // bytes could not hold a PNG signature.
        if (offset > file.size() || bytes > file.size() - offset || bytes < 8) {
            error = "image " + std::to_string(i + 1) + " lies outside the file";
            return std::nullopt;
        }
        IconImage image;
        // A directory byte of 0 means 256 pixels.
        image.width = file[e] ? file[e] : 256;
        image.height = file[e + 1] ? file[e + 1] : 256;
        image.colorCount = file[e + 2];
        image.data = Slice(file, offset, bytes);
        if (cursor) {
            // In a .cur entry, the words at 4 and 6 are the hot spot rather than planes and bit
            // count.
            image.hotspotX = U16(file, e + 4);
            image.hotspotY = U16(file, e + 6);
        }
        if (IsPng(image.data)) {
            image.isPng = true;
            image.bitCount = 32;
        } else if (bytes >= InfoHeaderSize && U32(image.data, 0) >= InfoHeaderSize && U32(image.data, 0) <= bytes) {
            image.planes = U16(image.data, 12);
            image.bitCount = U16(image.data, 14);
        } else {
            error = "image " + std::to_string(i + 1) + " is neither a DIB nor a PNG";
            return std::nullopt;
        }
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<std::uint8_t> IconImageResource(const IconImage& image, bool cursor)
{
    ByteWriter w;
    if (cursor) {
        // The 4-byte hot spot prefix is why IconGroupResource adds 4 to a cursor image's size.
        w.Word(image.hotspotX);
        w.Word(image.hotspotY);
    }
    w.Bytes(image.data);
    return w.Take();
}

std::vector<std::uint8_t> IconGroupResource(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids,
                                            bool cursor)
{
    ByteWriter w;
    // Same header as an icon file: reserved 0, type 1 or 2, count. ids must hold at least as many
    // entries as images, in matching order.
    w.Word(0);
    w.Word(cursor ? 2 : 1);
    w.Word(std::uint16_t(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& im = images[i];
        if (cursor) {
            w.Word(im.width);
            // Example: a 32 x 32 DIB cursor is listed with height 64.
            w.Word(std::uint16_t(im.isPng ? im.height : im.height * 2));  // a DIB cursor counts its mask rows too
            w.Word(im.planes);
            w.Word(im.bitCount);
            w.Dword(std::uint32_t(im.data.size() + 4));
        } else {
            // The icon entry is 14 bytes, with a 16-bit id in place of a file offset. Widths and
            // heights of 256 or more are written as 0, as in the file directory.
            w.Byte(std::uint8_t(im.width >= 256 ? 0 : im.width));
            w.Byte(std::uint8_t(im.height >= 256 ? 0 : im.height));
            w.Byte(im.colorCount);
            w.Byte(0);
            w.Word(im.planes);
            w.Word(im.bitCount);
            w.Dword(std::uint32_t(im.data.size()));
        }
        w.Word(ids[i]);
    }
    return w.Take();
}

}  // namespace kxrc
