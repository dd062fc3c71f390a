// Bitmaps and DIBs: device bitmaps (colour and monochrome), DIB sections, and the calls that move bits
// between DIB memory and bitmaps or devices.
#include "platform/graphics/gdi_paint.h"
#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace kxp;
using namespace kxp::gdi;

namespace {

bool ValidSize(int width, int height) { return BitmapSizeAllowed(width, height); }

HBITMAP AddBitmap(std::unique_ptr<Bitmap> bitmap)
{
    return bitmap ? Add<HBITMAP>(std::move(bitmap)) : nullptr;
}

std::vector<RGBQUAD> ColorTable(const BITMAPINFO* info, const DibLayout& layout, UINT usage, const Dc* dc)
{
    std::vector<RGBQUAD> colors(std::size_t(layout.colorCount));
    if (usage == DIB_PAL_COLORS) {
        // Indices into the DC's palette, WORDs in place of RGBQUADs.
        const auto* indices = reinterpret_cast<const WORD*>(info->bmiColors);
        Palette* palette = dc ? Get<Palette>(dc->state.palette) : nullptr;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            PALETTEENTRY e{0, 0, 0, 0};
            if (palette && indices[i] < palette->entries.size()) e = palette->entries[indices[i]];
            colors[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
        }
    } else {
        if (!colors.empty()) std::memcpy(colors.data(), info->bmiColors, colors.size() * sizeof(RGBQUAD));
    }
    return colors;
}

// Pixels of a bitmap in monochrome: black unless white. Used when bits are written into a mono bitmap.
void MonoFromPixels(Bitmap& b)
{
    if (!b.mono) return;
    for (int y = 0; y < b.height; ++y) {
        Pixel* row = b.surface.Row(y);
        for (int x = 0; x < b.width; ++x) row[x] = (row[x] & RgbMask) == RgbMask ? RgbMask : 0;
    }
}

// Reads `lines` rows of DIB memory (starting at DIB scan line `start`, counted from the bottom for
// bottom-up DIBs) into 32-bit pixels; returns the rows as surface rows top-down with their y.
template <class F>
int ForEachDibRow(const DibLayout& layout, const void* bits, UINT start, UINT lines, const std::vector<RGBQUAD>& colors,
                  F&& row)
{
    if (start >= UINT(layout.height)) return 0;
    const UINT n = std::min<UINT>(lines, UINT(layout.height) - start);
    std::vector<Pixel> buffer(std::size_t(layout.width));
    for (UINT i = 0; i < n; ++i) {
        const UINT scan = start + i;  // scan line index as stored in memory
        const int y = layout.topDown ? int(scan) : layout.height - 1 - int(scan);
        const BYTE* src = static_cast<const BYTE*>(bits) + std::size_t(i) * std::size_t(layout.stride);
        ReadDibRow(src, layout.width, layout.bitsPixel, colors, buffer.data());
        row(y, buffer.data());
    }
    return int(n);
}

// The colour table GetDIBits gives a device bitmap read at 4 or 8 bits: the 16 VGA colours, or the
// 20 static colours around a 6 x 6 x 6 colour cube and a grey ramp.
std::vector<RGBQUAD> StandardColorTable(int bitsPixel)
{
    std::vector<RGBQUAD> table;
    auto add = [&](BYTE r, BYTE g, BYTE b) { table.push_back(RGBQUAD{b, g, r, 0}); };
    if (bitsPixel == 4) {
        static constexpr BYTE vga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                            {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                            {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                            {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : vga) add(c[0], c[1], c[2]);
        return table;
    }
    const auto& statics = DefaultPalette();
    for (int i = 0; i < 10; ++i) add(statics[std::size_t(i)].peRed, statics[std::size_t(i)].peGreen, statics[std::size_t(i)].peBlue);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) add(BYTE(r * 51), BYTE(g * 51), BYTE(b * 51));
    for (int i = 0; table.size() < 246; ++i) add(BYTE(8 + i * 12), BYTE(8 + i * 12), BYTE(8 + i * 12));
    for (int i = 10; i < 20; ++i) add(statics[std::size_t(i)].peRed, statics[std::size_t(i)].peGreen, statics[std::size_t(i)].peBlue);
    return table;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits)
{
    const bool depthKnown = bitsPixel == 1 || bitsPixel == 4 || bitsPixel == 8 || bitsPixel == 16 ||
                            bitsPixel == 24 || bitsPixel == 32;
    if (!ValidSize(width, height) || planes != 1 || !depthKnown) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Every device bitmap draws in 32 bits; the depth asked for shapes the layout of its bits.
    auto bitmap = MakeBitmap(width, height, bitsPixel == 1);
    if (!bitmap) return nullptr;
    bitmap->bitsPixel = int(bitsPixel);
    HBITMAP handle = Add<HBITMAP>(std::move(bitmap));
    if (bits) SetBitmapBits(handle, DWORD(-1), bits);
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return nullptr;
    if (!ValidSize(width, height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Compatible with a memory DC means with the bitmap selected in it: a fresh memory DC makes mono ones.
    return AddBitmap(MakeBitmap(width, height, dc->IsMono()));
}

HBITMAP CreateDIBSection(HDC handle, const BITMAPINFO* info, UINT usage, void** bitsOut, HANDLE, DWORD)
{
    if (bitsOut) *bitsOut = nullptr;
    DibLayout layout;
    if (!info || !ParseDibInfo(*info, layout)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Dc* dc = handle ? Get<Dc>(handle) : nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = layout.width;
    bitmap->height = layout.height;
    bitmap->bitsPixel = layout.bitsPixel;
    bitmap->dib = true;
    bitmap->topDown = layout.topDown;
    bitmap->dibStride = layout.stride;
    bitmap->colors = ColorTable(info, layout, usage, dc);
    bitmap->bitsSize = layout.imageSize;
    try {
        bitmap->bits = std::make_unique<BYTE[]>(layout.imageSize);
        if (layout.bitsPixel != 32) bitmap->pixels.assign(std::size_t(layout.width) * layout.height, 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memset(bitmap->bits.get(), 0, layout.imageSize);
    if (layout.bitsPixel == 32) {
        // The caller's bits are the surface: bottom-up DIBs run with a negative stride.
        auto* base = reinterpret_cast<Pixel*>(bitmap->bits.get());
        const int w = layout.width;
        bitmap->surface = layout.topDown ? Surface{base, w, layout.height, w}
                                         : Surface{base + std::size_t(layout.height - 1) * w, w, layout.height, -w};
    } else {
        bitmap->surface = Surface{bitmap->pixels.data(), layout.width, layout.height, layout.width};
        bitmap->Pull();
    }
    if (bitsOut) *bitsOut = bitmap->bits.get();
    return Add<HBITMAP>(std::move(bitmap));
}

HBITMAP CreateDIBitmap(HDC handle, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage)
{
    if (!header) return nullptr;
    const int width = header->biWidth;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP bitmap = header->biBitCount == 1 ? CreateBitmap(width, height, 1, 1, nullptr)
                                             : CreateBitmap(width, height, 1, 32, nullptr);
    if (bitmap && (init & CBM_INIT) && bits && info) SetDIBits(handle, bitmap, 0, UINT(height), bits, info, usage);
    return bitmap;
}

namespace {

// Device bitmap bits: top-down rows of the bitmap's depth padded to 16 bits; monochrome rows one bit per
// pixel with 1 white; 4- and 8-bit rows index the standard colour tables.
std::vector<RGBQUAD> DeviceColorTable(int bitsPixel)
{
    if (bitsPixel == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    if (bitsPixel <= 8) return StandardColorTable(bitsPixel);
    return {};
}

}  // namespace

LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID out)
{
    Bitmap* b = Get<Bitmap>(handle);
    if (!b) return 0;
    b->Pull();
    const int bpp = b->dib ? 32 : b->bitsPixel;  // DIB sections answer in 32 bits per pixel
    const int stride = (b->width * bpp + 15) / 16 * 2;
    const LONG total = LONG(stride) * b->height;
    if (!out) return total;
    const LONG n = std::min(size, total);
    const std::vector<RGBQUAD> colors = DeviceColorTable(bpp);
    auto* dst = static_cast<BYTE*>(out);
    std::vector<BYTE> row(static_cast<std::size_t>(stride));
    LONG written = 0;
    for (int y = 0; y < b->height && written < n; ++y) {
        std::fill(row.begin(), row.end(), BYTE(0));
        WriteDibRow(row.data(), b->width, bpp, colors, b->surface.Row(y));
        if (bpp == 32)
            for (int x = 0; x < b->width; ++x) row[std::size_t(4 * x + 3)] = 0;
        const LONG chunk = std::min<LONG>(stride, n - written);
        std::memcpy(dst + written, row.data(), std::size_t(chunk));
        written += chunk;
    }
    return written;
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits)
{
    Bitmap* b = Get<Bitmap>(handle);
    if (!b || !bits) return 0;
    b->Pull();
    const int bpp = b->dib ? 32 : b->bitsPixel;
    const int stride = (b->width * bpp + 15) / 16 * 2;
    const LONG total = LONG(stride) * b->height;
    const LONG n = size == DWORD(-1) ? total : std::min<LONG>(LONG(std::min<DWORD>(size, 0x7FFFFFFF)), total);
    const std::vector<RGBQUAD> colors = DeviceColorTable(bpp);
    const auto* src = static_cast<const BYTE*>(bits);
    const int rows = int(n / stride);
    for (int y = 0; y < rows; ++y) {
        Pixel* dst = b->surface.Row(y);
        ReadDibRow(src + std::size_t(y) * stride, b->width, bpp, colors, dst);
        for (int x = 0; x < b->width; ++x) dst[x] &= RgbMask;
    }
    b->Push();
    return LONG(rows) * stride;
}

int GetDIBits(HDC handle, HBITMAP bitmapHandle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage)
{
    Dc* dc = Get<Dc>(handle);
    Bitmap* b = Get<Bitmap>(bitmapHandle);
    if (!dc || !b || !info) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    if (h.biBitCount == 0) {
        // Query: describe the bitmap in its own format.
        h.biWidth = b->width;
        h.biHeight = b->topDown ? -b->height : b->height;
        h.biPlanes = 1;
        h.biBitCount = WORD(b->bitsPixel);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD((b->width * b->bitsPixel + 31) / 32 * 4 * b->height);
        h.biClrUsed = 0;
        return b->height;
    }
    DibLayout layout;
    if (h.biWidth != b->width || (h.biHeight != b->height && h.biHeight != -b->height)) {
        h.biWidth = b->width;
        h.biHeight = h.biHeight < 0 ? -b->height : b->height;
    }
    if (!ParseDibHeader(h, layout)) return 0;
    if (layout.bitfields) {
        // The bits come out in the standard layout; the caller learns its masks.
        auto* masks = const_cast<DWORD*>(DibMasks(*info));
        const bool five = layout.bitsPixel == 16;
        masks[0] = five ? 0x7C00 : 0xFF0000;
        masks[1] = five ? 0x03E0 : 0x00FF00;
        masks[2] = five ? 0x001F : 0x0000FF;
    }
    std::vector<RGBQUAD> colors;
    if (layout.bitsPixel <= 8) {
        // The colour table the caller gets: the DIB section's own, black and white for monochrome, else the
        // default palette spread over the entries.
        colors.resize(std::size_t(layout.colorCount));
        if (b->dib && b->bitsPixel == layout.bitsPixel && b->colors.size() == colors.size()) {
            colors = b->colors;
        } else if (layout.bitsPixel == 1) {
            colors[0] = RGBQUAD{0, 0, 0, 0};
            colors[1] = RGBQUAD{255, 255, 255, 0};
        } else {
            colors = StandardColorTable(layout.bitsPixel);
            colors.resize(std::size_t(layout.colorCount));
        }
        if (usage == DIB_RGB_COLORS) std::memcpy(info->bmiColors, colors.data(), colors.size() * sizeof(RGBQUAD));
    }
    h.biSizeImage = DWORD(layout.imageSize);
    if (!bits) return b->height;
    b->Pull();
    if (start >= UINT(layout.height)) return 0;
    const UINT n = std::min<UINT>(lines, UINT(layout.height) - start);
    for (UINT i = 0; i < n; ++i) {
        const UINT scan = start + i;
        const int y = layout.topDown ? int(scan) : layout.height - 1 - int(scan);
        BYTE* dst = static_cast<BYTE*>(bits) + std::size_t(i) * std::size_t(layout.stride);
        std::memset(dst, 0, std::size_t(layout.stride));
        const Pixel* src = b->surface.Row(y);
        if (layout.bitsPixel == 32) {
            for (int x = 0; x < layout.width; ++x) {
                const Pixel p = src[x] & RgbMask;
                std::memcpy(dst + 4 * x, &p, 4);
            }
        } else {
            WriteDibRow(dst, layout.width, layout.bitsPixel, colors, src);
        }
    }
    return int(n);
}

int SetDIBits(HDC handle, HBITMAP bitmapHandle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage)
{
    Dc* dc = handle ? Get<Dc>(handle) : nullptr;
    Bitmap* b = Get<Bitmap>(bitmapHandle);
    DibLayout layout;
    if (!b || !bits || !info || !ParseDibInfo(*info, layout)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::vector<RGBQUAD> colors = ColorTable(info, layout, usage, dc);
    b->Pull();
    const int n = ForEachDibRow(layout, bits, start, lines, colors, [&](int y, const Pixel* row) {
        if (y >= b->height) return;
        std::copy_n(row, std::min(layout.width, b->width), b->surface.Row(y));
    });
    MonoFromPixels(*b);
    b->Push();
    return n;
}

namespace {

// Draws DIB memory onto a DC, scaled from the source rectangle to the destination one with `rop`.
int DrawDib(HDC handle, RECT dest, RECT src, const void* bits, const BITMAPINFO* info, UINT usage, BYTE rop,
            UINT start, UINT lines)
{
    DibLayout layout;
    if (!bits || !info || !ParseDibInfo(*info, layout)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DrawAccess dc(handle);
    if (!dc) return 0;
    // Expand the DIB into a temporary 32-bit bitmap, then blit from it.
    auto temp = MakeBitmap(layout.width, layout.height, false);
    if (!temp) return 0;
    const std::vector<RGBQUAD> colors = ColorTable(info, layout, usage, dc.get());
    const int n = ForEachDibRow(layout, bits, start, lines, colors,
                                [&](int y, const Pixel* row) { std::copy_n(row, layout.width, temp->surface.Row(y)); });
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP tempHandle = Add<HBITMAP>(std::move(temp));
    HGDIOBJ old = SelectObject(memory, tempHandle);
    StretchBlt(handle, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, memory, src.left, src.top,
               src.right - src.left, src.bottom - src.top, DWORD(rop) << 16);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(tempHandle);
    return n;
}

}  // namespace

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!info) return 0;
    // srcY counts from the bottom of a bottom-up DIB; the band of scan lines given starts at `start`.
    const int h = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    const int top = info->bmiHeader.biHeight < 0 ? srcY : h - srcY - int(height);
    const int n = DrawDib(dc, RECT{x, y, x + int(width), y + int(height)},
                          RECT{srcX, top, srcX + int(width), top + int(height)}, bits, info, usage, 0xCC, start, lines);
    return n;
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    if (!info) return 0;
    const int h = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    // For a bottom-up DIB the source rectangle's y counts from the bottom row.
    const int top = info->bmiHeader.biHeight < 0 ? srcY : h - srcY - srcHeight;
    const int n = DrawDib(dc, RECT{x, y, x + width, y + height}, RECT{srcX, top, srcX + srcWidth, top + srcHeight}, bits,
                          info, usage, Rop3Of(rop), 0, UINT(h));
    return n ? height : 0;
}

UINT GetDIBColorTable(HDC handle, UINT start, UINT count, RGBQUAD* colors)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !colors || !dc->SelectedBitmap() || !dc->SelectedBitmap()->dib) return 0;
    const auto& table = dc->SelectedBitmap()->colors;
    if (start >= table.size()) return 0;
    const UINT n = std::min<UINT>(count, UINT(table.size()) - start);
    std::copy_n(table.begin() + start, n, colors);
    return n;
}

UINT SetDIBColorTable(HDC handle, UINT start, UINT count, const RGBQUAD* colors)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !colors || !dc->SelectedBitmap() || !dc->SelectedBitmap()->dib) return 0;
    Bitmap* b = dc->SelectedBitmap();
    if (start >= b->colors.size()) return 0;
    const UINT n = std::min<UINT>(count, UINT(b->colors.size()) - start);
    std::copy_n(colors, n, b->colors.begin() + start);
    return n;
}
