/*
 * Turns resource bytes into GDI objects. ParsePackedDib checks a DIB header against the data and
 * works out where the colour table and pixels lie. BitmapFromPackedDib copies those bytes, may
 * recolour them through MapColors, and makes a DIB section or a device bitmap. IconFromImage
 * strips a cursor's hotspot, then decodes PNG data through libpng or splits a double-height DIB
 * into a colour part and a mask. IconParts frees those intermediate bitmaps once
 * CreateIconIndirect has copied them. BestIconId picks a group-directory entry by its distance
 * from the size asked for.
 */
#include "platform/resources/image_decoding.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kxp::res {
namespace {

// The size of BITMAPINFOHEADER; ParsePackedDib refuses any smaller header.
constexpr std::size_t InfoHeaderSize = 40;
// Deflate expands its input at most about 1032 times.
constexpr std::uint64_t MaxDeflateRatio = 1032;
constexpr int DefaultIconSize = 32;
constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Little-endian reads with no bounds check; callers check sizes first.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (std::uint32_t(U16(p + 2)) << 16); }

// Colour-table entries store blue, green, red, then a reserved byte.
COLORREF FromQuad(const std::uint8_t* q) { return RGB(q[2], q[1], q[0]); }
void ToQuad(std::uint8_t* q, COLORREF c)
{
    q[0] = GetBValue(c);
    q[1] = GetGValue(c);
    q[2] = GetRValue(c);
}

// The colour a pixel of `bits` stands for at byte offset `at`, for 16, 24 and 32 bits (16 is 5-5-5).
COLORREF ReadTrueColor(const std::uint8_t* p, int bitCount)
{
    if (bitCount == 16) {
        const unsigned v = U16(p);
        // Widens 5 bits to 8 by repeating the top bits: 31 gives 248|7 = 255, and 16 gives 128|4 =
        // 132.
        auto scale = [](unsigned x) { return BYTE((x << 3) | (x >> 2)); };
        return RGB(scale((v >> 10) & 31), scale((v >> 5) & 31), scale(v & 31));
    }
    return RGB(p[2], p[1], p[0]);
}

void WriteTrueColor(std::uint8_t* p, int bitCount, COLORREF c)
{
    if (bitCount == 16) {
        // Keeps the top 5 bits of each channel, so 132 is stored as 16 and reads back as 132.
        const unsigned v = (unsigned(GetRValue(c) >> 3) << 10) | (unsigned(GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3);
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        return;
    }
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

// Replaces colours: in the table for indexed bitmaps, in the pixels otherwise.
void MapColors(std::vector<std::uint8_t>& dib, const PackedDib& d, const BitmapOptions& options)
{
    struct Mapping {
        COLORREF from, to;
    };
    std::vector<Mapping> map;
    // A DIB begins with its header size, so the colour table starts right after the header.
    const std::size_t tableAt = U32(dib.data());
    std::uint8_t* bits = dib.data() + d.headerSize;
    const int bytesPerPixel = d.bitCount / 8;
    if (options.transparent) {
        COLORREF first;
        if (d.bitCount <= 8) {
            // The key colour is the first pixel stored. Its index sits in the high bits of the
            // first byte (the high nibble at 4 bits, the top bit at 1 bit), and an index past the
            // table counts as black.
            const int index = d.bitCount == 8 ? bits[0] : d.bitCount == 4 ? bits[0] >> 4 : bits[0] >> 7;
            first = index < d.colorCount ? FromQuad(dib.data() + tableAt + 4 * std::size_t(index)) : RGB(0, 0, 0);
        } else {
            first = ReadTrueColor(bits, d.bitCount);
        }
        map.push_back({first, GetSysColor(COLOR_WINDOW)});
    }
    // Mappings are tried in order and the first match wins, so a 192-grey first pixel becomes the
    // window colour rather than COLOR_3DFACE.
    if (options.map3dColors) {
        map.push_back({RGB(128, 128, 128), GetSysColor(COLOR_3DSHADOW)});
        map.push_back({RGB(192, 192, 192), GetSysColor(COLOR_3DFACE)});
        map.push_back({RGB(223, 223, 223), GetSysColor(COLOR_3DLIGHT)});
    }
    auto mapped = [&](COLORREF c, COLORREF& out) {
        for (const Mapping& m : map)
            if (m.from == c) {
                out = m.to;
                return true;
            }
        return false;
    };
    // For indexed bitmaps only the table entries change, which recolours every pixel that uses
    // them.
    if (d.bitCount <= 8) {
        for (int i = 0; i < d.colorCount; ++i) {
            std::uint8_t* q = dib.data() + tableAt + 4 * std::size_t(i);
            COLORREF to;
            if (mapped(FromQuad(q), to))
                ToQuad(q, to);
        }
        return;
    }
    // Rows are padded to 32 bits. For example, 3 pixels at 24 bits make 72 bits, so (72+31)/32*4 =
    // 12 bytes.
    const std::size_t stride = (std::size_t(d.width) * std::size_t(d.bitCount) + 31) / 32 * 4;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            std::uint8_t* p = bits + std::size_t(y) * stride + std::size_t(x) * std::size_t(bytesPerPixel);
            COLORREF to;
            if (mapped(ReadTrueColor(p, d.bitCount), to))
                WriteTrueColor(p, d.bitCount, to);
        }
}

// Frees the bitmaps an icon was made from: CreateIconIndirect copies them.
struct IconParts {
    HBITMAP mask = nullptr;
    HBITMAP color = nullptr;
    // Runs on every return path, so early failures also free whichever bitmap was made.
    ~IconParts()
    {
        if (mask)
            DeleteObject(mask);
        if (color)
            DeleteObject(color);
    }
};

HICON MakeIcon(IconParts& parts, bool icon, std::uint16_t hotX, std::uint16_t hotY)
{
    // An icon needs a mask; without one no icon is made and IconParts still frees the colour
    // bitmap.
    if (!parts.mask)
        return nullptr;
    ICONINFO info{icon ? TRUE : FALSE, hotX, hotY, parts.mask, parts.color};
    return CreateIconIndirect(&info);
}

// A monochrome mask bitmap from 1-bit rows of a bottom-up DIB (1 = transparent), or all 0 when null.
HBITMAP MaskBitmap(int width, int height, const std::uint8_t* rows)
{
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    if (!mask || !rows)
        return mask;
    // A header followed by two colour entries. Entry 0 stays all zero, which is black.
    std::vector<std::uint8_t> info(InfoHeaderSize + 8, 0);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    h->biSize = InfoHeaderSize;
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = 1;
    h->biCompression = BI_RGB;
    // Bytes 4-6 of the table are entry 1 in blue-green-red order; its reserved byte stays 0.
    info[InfoHeaderSize + 4] = info[InfoHeaderSize + 5] = info[InfoHeaderSize + 6] = 255;  // index 1 is white
    SetDIBits(nullptr, mask, 0, UINT(height), rows, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    return mask;
}

// Whether a PNG of `size` bytes can hold the pixels its header claims, and the platform can make a bitmap of
// them. Every pixel takes at least one bit of the filtered rows that deflate compressed, so a header naming
// more pixels than the data can expand to is a lie, refused before the pixels' memory is reserved.
bool PngSizePlausible(std::uint32_t width, std::uint32_t height, std::size_t size)
{
    // The product is taken in 64 bits so it cannot overflow. For example, a 100-byte PNG allows at
    // most 100*8*1032 = 825,600 pixels, so a header claiming 1000 x 1000 is refused.
    return gdi::BitmapSizeAllowed(width, height) &&
           std::uint64_t(width) * height <= std::uint64_t(size) * 8 * MaxDeflateRatio;
}

HICON IconFromPng(const std::uint8_t* data, std::size_t size, bool icon, std::uint16_t hotX, std::uint16_t hotY)
{
    // Each failure path below calls png_image_free to release libpng's read state.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return nullptr;
    }
    if (!PngSizePlausible(image.width, image.height, size)) {
        png_image_free(&image);
        return nullptr;
    }
    // BGRA matches the byte order of a 32-bit DIB pixel.
    image.format = PNG_FORMAT_BGRA;
    // Rows are packed (stride 0), w*4 bytes each, and so are the rows of a 32-bit DIB, which lets
    // the single memcpy below fill the section.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    const int w = int(image.width), h = int(image.height);
    std::vector<std::uint8_t> info(InfoHeaderSize, 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = InfoHeaderSize;
    header->biWidth = w;
    header->biHeight = -h;  // PNG rows run top-down
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    IconParts parts;
    void* bits = nullptr;
    parts.color = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    // IconParts frees the colour bitmap if only the bits are missing.
    if (!parts.color || !bits)
        return nullptr;
    std::memcpy(bits, pixels.data(), pixels.size());
    parts.mask = MaskBitmap(w, h, nullptr);  // opaque: the alpha channel carries the shape
    return MakeIcon(parts, icon, hotX, hotY);
}

}  // namespace

std::optional<PackedDib> ParsePackedDib(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < InfoHeaderSize)
        return std::nullopt;
    const std::uint32_t hs = U32(data);
    // Header sizes from 40 up to 124 bytes are accepted; larger headers already hold the colour
    // masks.
    if (hs < InfoHeaderSize || hs > size || hs > 124)
        return std::nullopt;
    const auto width = std::int32_t(U32(data + 4)), height = std::int32_t(U32(data + 8));
    const int bitCount = U16(data + 14);
    const std::uint32_t compression = U32(data + 16), colorsUsed = U32(data + 32);
    // A negative height marks a top-down DIB, and only its magnitude is checked and stored. The
    // plane count must be 1.
    if (!gdi::BitmapSizeAllowed(width, height < 0 ? -std::int64_t(height) : height) || U16(data + 12) != 1)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32)))
        return std::nullopt;  // run-length compression is not supported by the graphics layer
    PackedDib d;
    d.width = width;
    d.height = height < 0 ? -height : height;
    d.bitCount = bitCount;
    // True-colour DIBs may still carry up to 256 table entries, which are skipped but never
    // indexed.
    const std::uint32_t maxColors = bitCount <= 8 ? (1u << bitCount) : 256u;
    if (colorsUsed > maxColors)
        return std::nullopt;
    // When colorsUsed is 0, a 4-bit DIB has 16 entries and a 24-bit one has none.
    const std::uint32_t tableEntries = colorsUsed ? colorsUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
    d.colorCount = bitCount <= 8 ? int(tableEntries) : 0;
    // With BI_BITFIELDS, a 40-byte header is followed by three 4-byte masks.
    const std::size_t masks = compression == BI_BITFIELDS && hs == InfoHeaderSize ? 12 : 0;
    d.headerSize = hs + 4 * std::size_t(tableEntries) + masks;
    // For example, width 10 at 4 bits is 40 bits, rounded up to 8 bytes per row; at height 5 that
    // is 40 bytes.
    d.bitsSize = (std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4 * std::size_t(d.height);
    // The header is checked first, so the subtraction cannot wrap.
    if (d.headerSize > size || size - d.headerSize < d.bitsSize)
        return std::nullopt;
    return d;
}

HBITMAP BitmapFromPackedDib(const std::uint8_t* data, std::size_t size, const BitmapOptions& options)
{
    const auto d = ParsePackedDib(data, size);
    if (!d) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // A private copy: colours may be mapped, and BITMAPINFO must be suitably aligned.
    std::vector<std::uint8_t> dib(data, data + d->headerSize + d->bitsSize);
    if (options.map3dColors || options.transparent)
        MapColors(dib, *d, options);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const std::uint8_t* bits = dib.data() + d->headerSize;
    if (options.dibSection) {
        void* out = nullptr;
        // The section is made without bits, and SetDIBits then fills it from the copy.
        HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &out, nullptr, 0);
        if (bitmap)
            SetDIBits(nullptr, bitmap, 0, UINT(d->height), bits, info, DIB_RGB_COLORS);
        return bitmap;
    }
    return CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
}

HICON IconFromImage(const std::uint8_t* data, std::size_t size, bool icon)
{
    std::uint16_t hotX = 0, hotY = 0;
    // Cursor images begin with two 16-bit hotspot coordinates, which are removed before decoding.
    if (!icon) {
        if (size < 4)
            return nullptr;
        hotX = U16(data);
        hotY = U16(data + 2);
        data += 4;
        size -= 4;
    }
    if (size >= 8 && std::memcmp(data, PngSignature, 8) == 0)
        return IconFromPng(data, size, icon, hotX, hotY);
    // A DIB whose height counts the colour image and the mask below it.
    if (size < InfoHeaderSize || std::int32_t(U32(data + 8)) <= 0 || std::int32_t(U32(data + 8)) % 2 != 0)
        return nullptr;
    // A 32 x 32 image declares height 64. The copy gets 32 in its height bytes 8-11, so
    // ParsePackedDib measures only the colour part and the mask follows it.
    const std::int32_t half = std::int32_t(U32(data + 8)) / 2;
    std::vector<std::uint8_t> colorPart(data, data + size);
    for (int i = 0; i < 4; ++i)
        colorPart[8 + std::size_t(i)] = std::uint8_t(std::uint32_t(half) >> (8 * i));
    const auto d = ParsePackedDib(colorPart.data(), colorPart.size());
    if (!d)
        return nullptr;
    // The mask uses one bit per pixel: width 32 gives 4 bytes per row, and width 48 gives
    // (48+31)/32*4 = 8.
    const std::size_t maskStride = (std::size_t(d->width) + 31) / 32 * 4;
    const std::size_t maskAt = d->headerSize + d->bitsSize;
    // ParsePackedDib guaranteed that maskAt is at most size, so the subtraction cannot wrap.
    const bool hasMask = size - maskAt >= maskStride * std::size_t(d->height);
    IconParts parts;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(colorPart.data());
    void* bits = nullptr;
    parts.color = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!parts.color)
        return nullptr;
    SetDIBits(nullptr, parts.color, 0, UINT(d->height), colorPart.data() + d->headerSize, info, DIB_RGB_COLORS);
    // Without its mask (a truncated image) the icon is opaque rather than refused.
    parts.mask = MaskBitmap(d->width, d->height, hasMask ? colorPart.data() + maskAt : nullptr);
    return MakeIcon(parts, icon, hotX, hotY);
}

int BestIconId(const std::uint8_t* dir, std::size_t size, bool icon, int width, int height)
{
    // A directory holds a reserved 0, a type (1 for icons, 2 for cursors) and a count, followed by
    // 14-byte entries. Each entry gives the bit count at offset 6 and the resource id at offset
    // 12.
    if (dir == nullptr || size < 6 || U16(dir) != 0 || U16(dir + 2) != (icon ? 1 : 2))
        return 0;
    const std::size_t count = U16(dir + 4);
    if (count == 0 || size < 6 + 14 * count)
        return 0;
    const int wantW = width > 0 ? width : DefaultIconSize, wantH = height > 0 ? height : DefaultIconSize;
    int best = 0;
    long bestScore = -1;
    int bestBits = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = dir + 6 + 14 * i;
        int w, h, bits;
        if (icon) {
            // Icon entries give width and height in one byte each, and 0 means 256.
            w = e[0] ? e[0] : 256;
            h = e[1] ? e[1] : 256;
            bits = U16(e + 6);
        } else {
            w = U16(e);
            h = U16(e + 2) / 2;  // cursor entries count the mask rows
            bits = U16(e + 6);
        }
        // Scored by distance from the size asked. Asking for 32 x 32, a 16 x 16 entry and a 48 x
        // 48 entry both score 32; the higher bit count breaks the tie, and on equal bits the
        // earlier entry stays.
        const long score = long(std::abs(w - wantW)) + long(std::abs(h - wantH));
        if (bestScore < 0 || score < bestScore || (score == bestScore && bits > bestBits)) {
            bestScore = score;
            bestBits = bits;
            best = U16(e + 12);
        }
    }
    return best;
}

}  // namespace kxp::res
