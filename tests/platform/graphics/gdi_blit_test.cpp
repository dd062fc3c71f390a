#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstring>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

namespace {

// The definition of a ternary raster operation, evaluated bit by bit: bit (P*4 + S*2 + D) of the code.
DWORD Reference(BYTE rop, DWORD p, DWORD s, DWORD d)
{
    DWORD out = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int index = int(((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1));
        out |= DWORD((rop >> index) & 1) << bit;
    }
    return out;
}

}  // namespace

TEST(GdiBlit, EveryRasterOperationMatchesItsDefinition)
{
    // All 256 codes through BitBlt, with distinct bit patterns in pattern, source and destination.
    const COLORREF p = RGB(0xF0, 0xCC, 0x0F), s = RGB(0xAA, 0x5A, 0x33), d = RGB(0x3C, 0x96, 0xC3);
    Canvas src(3, 1, s);
    Canvas dst(3, 1, d);
    HBRUSH brush = CreateSolidBrush(p);
    HGDIOBJ old = SelectObject(dst.dc(), brush);
    const DWORD rawP = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    for (int rop = 0; rop < 256; ++rop) {
        dst.Clear(d);
        ASSERT_TRUE(BitBlt(dst.dc(), 1, 0, 1, 1, src.dc(), 0, 0, DWORD(rop) << 16));
        // Raw pixels are 0x00RRGGBB; the operation is bitwise, so channel order does not matter.
        EXPECT_EQ(dst.Raw(1, 0), Reference(BYTE(rop), rawP, src.Raw(0, 0), dst.Raw(0, 0)))
            << "rop " << rop;
        EXPECT_EQ(dst.At(0, 0), d);
        EXPECT_EQ(dst.At(2, 0), d);
    }
    SelectObject(dst.dc(), old);
    DeleteObject(brush);
}

TEST(GdiBlit, CopiesAreClippedToBothSurfaces)
{
    Canvas src(3, 3, RGB(0, 0, 0));
    Canvas dst(6, 4);
    // Part of the source rectangle lies outside the source: those pixels are left alone.
    BitBlt(dst.dc(), 0, 0, 5, 5, src.dc(), -1, 1, SRCCOPY);
    EXPECT_EQ(dst.Map(), (Rows{".###..", ".###..", "......", "......"}));
}

TEST(GdiBlit, OverlappingCopyWithinOneSurface)
{
    Canvas c(6, 1);
    for (int x = 0; x < 6; ++x) SetPixel(c.dc(), x, 0, RGB(x, 0, 0));
    BitBlt(c.dc(), 1, 0, 5, 1, c.dc(), 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x) EXPECT_EQ(GetRValue(c.At(x, 0)), x - 1);
    BitBlt(c.dc(), 0, 0, 5, 1, c.dc(), 1, 0, SRCCOPY);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(GetRValue(c.At(x, 0)), x);

    // Scrolling a block down and right by one, with a raster operation that reads the destination, and
    // with part of the source rectangle above the surface.
    Canvas grid(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(grid.dc(), x, y, RGB(x, y, 0));
    BitBlt(grid.dc(), 1, 0, 3, 4, grid.dc(), 0, -1, SRCINVERT);
    EXPECT_EQ(grid.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(grid.At(2, 0), RGB(2, 0, 0));  // no source pixel above the surface: left alone
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x) EXPECT_EQ(grid.At(x, y), RGB(x ^ (x - 1), y ^ (y - 1), 0)) << x << "," << y;
}

TEST(GdiBlit, LongRowCopiesAtEveryAlignment)
{
    // Row copies run through a vector loop from the destination's first cache-line boundary: every start
    // offset within a line, with and without a tail, must copy exactly the asked pixels.
    constexpr int W = 220;
    Canvas src(W, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < W; ++x) SetPixel(src.dc(), x, y, RGB(x & 0xFF, y + 1, x >> 8));
    Canvas dst(W, 2);
    const COLORREF fill = RGB(1, 2, 3);
    for (const int width : {1, 15, 63, 64, 65, 100, 177}) {
        for (const int srcX : {0, 5}) {
            for (int dstX = 0; dstX <= 17; ++dstX) {
                dst.Clear(fill);
                ASSERT_TRUE(BitBlt(dst.dc(), dstX, 0, width, 2, src.dc(), srcX, 0, SRCCOPY));
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < W; ++x) {
                        const bool inside = x >= dstX && x < dstX + width;
                        ASSERT_EQ(dst.At(x, y), inside ? src.At(x - dstX + srcX, y) : fill)
                            << "width " << width << " from " << srcX << " to " << dstX << " at " << x << "," << y;
                    }
            }
        }
    }
}

TEST(GdiBlit, MonochromeConversionRules)
{
    // Colour to mono: pixels equal to the source DC's background colour become white, all others black.
    Canvas colour(4, 1);
    SetPixel(colour.dc(), 0, 0, RGB(255, 0, 255));
    SetPixel(colour.dc(), 1, 0, RGB(1, 2, 3));
    SetPixel(colour.dc(), 2, 0, RGB(255, 0, 255));
    SetPixel(colour.dc(), 3, 0, RGB(255, 255, 255));
    SetBkColor(colour.dc(), RGB(255, 0, 255));
    HDC monoDc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    BitBlt(monoDc, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
    BYTE bits[2] = {};
    EXPECT_EQ(GetBitmapBits(mono, sizeof bits, bits), 2);
    EXPECT_EQ(bits[0] & 0xF0, 0xA0);  // 1 0 1 0

    // Mono to colour: 0 takes the destination's text colour, 1 its background colour.
    Canvas out(4, 1);
    SetTextColor(out.dc(), RGB(0, 0, 200));
    SetBkColor(out.dc(), RGB(0, 200, 0));
    BitBlt(out.dc(), 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(out.Map({{RGB(0, 0, 200), 't'}, {RGB(0, 200, 0), 'b'}})[0], "btbt");

    // The classic mask trick: SRCAND with the mask then SRCPAINT with the image keeps the background.
    Canvas scene(4, 1, RGB(9, 9, 9));
    SetTextColor(scene.dc(), RGB(0, 0, 0));
    SetBkColor(scene.dc(), RGB(255, 255, 255));
    BitBlt(scene.dc(), 0, 0, 4, 1, monoDc, 0, 0, SRCAND);
    EXPECT_EQ(scene.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(scene.At(1, 0), RGB(0, 0, 0));
    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

TEST(GdiBlit, StretchUsesNearestPixelsAndMirrors)
{
    Canvas src(2, 1);
    SetPixel(src.dc(), 0, 0, RGB(0, 0, 0));
    Canvas dst(4, 2);
    StretchBlt(dst.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Map(), (Rows{"##..", "##.."}));
    dst.Clear(RGB(255, 255, 255));
    StretchBlt(dst.dc(), 3, 0, -4, 1, src.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Map()[0], "..##");
}

TEST(GdiBlit, ShrinkingMergesPixelsByStretchMode)
{
    // Source pairs (black, white), (white, white), (white, black) shrink to one pixel each.
    Canvas wide(6, 1);
    SetPixel(wide.dc(), 0, 0, RGB(0, 0, 0));
    SetPixel(wide.dc(), 5, 0, RGB(0, 0, 0));
    struct Case {
        int mode;
        COLORREF first, middle, last;
    };
    const Case cases[] = {
        {BLACKONWHITE, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},         // AND keeps black
        {WHITEONBLACK, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)},  // OR keeps white
        {COLORONCOLOR, RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},    // centres 1, 3, 5
        {HALFTONE, RGB(127, 127, 127), RGB(255, 255, 255), RGB(127, 127, 127)},  // averages
    };
    for (const Case& c : cases) {
        Canvas narrow(3, 1, RGB(9, 9, 9));
        SetStretchBltMode(narrow.dc(), c.mode);
        StretchBlt(narrow.dc(), 0, 0, 3, 1, wide.dc(), 0, 0, 6, 1, SRCCOPY);
        EXPECT_EQ(narrow.At(0, 0), c.first) << c.mode;
        EXPECT_EQ(narrow.At(1, 0), c.middle) << c.mode;
        EXPECT_EQ(narrow.At(2, 0), c.last) << c.mode;
    }
}

TEST(GdiBlit, TransparentBltSkipsTheKeyColour)
{
    const COLORREF key = RGB(255, 0, 255);
    Canvas src(3, 2, key);
    SetPixel(src.dc(), 1, 0, RGB(0, 0, 0));
    SetPixel(src.dc(), 2, 1, RGB(0, 0, 0));
    Canvas dst(6, 4);
    EXPECT_TRUE(TransparentBlt(dst.dc(), 0, 0, 6, 4, src.dc(), 0, 0, 3, 2, key));
    EXPECT_EQ(dst.Map(), (Rows{"..##..", "..##..", "....##", "....##"}));
    EXPECT_FALSE(TransparentBlt(dst.dc(), 0, 0, 0, 4, src.dc(), 0, 0, 3, 2, key));
    // Unscaled, clipped on the left by the destination, and reading past the source's right edge.
    Canvas small(4, 2, RGB(255, 0, 0));
    TransparentBlt(small.dc(), -1, 0, 4, 2, src.dc(), 0, 0, 4, 2, key);
    EXPECT_EQ(small.Map({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}}), (Rows{"#rrr", "r#rr"}));
}

TEST(GdiBlit, AlphaBlendConstantAndPerPixel)
{
    Canvas dst(2, 1, RGB(200, 100, 0));
    Canvas src(2, 1, RGB(0, 0, 0));
    // Per-pixel: premultiplied white at alpha 128 over the destination.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP premultiplied = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    static_cast<DWORD*>(bits)[0] = 0x80808080;
    static_cast<DWORD*>(bits)[1] = 0x00000000;  // fully transparent
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, premultiplied);
    EXPECT_TRUE(AlphaBlend(dst.dc(), 0, 0, 2, 1, mem, 0, 0, 2, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    EXPECT_EQ(dst.At(0, 0), RGB(128 + 100, 128 + 50, 128));
    EXPECT_EQ(dst.At(1, 0), RGB(200, 100, 0));
    // Constant alpha without per-pixel alpha.
    dst.Clear(RGB(200, 100, 0));
    EXPECT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 51, 0}));
    EXPECT_EQ(dst.At(0, 0), RGB(160, 80, 0));
    // A source rectangle beyond the source fails.
    EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 1, 0, 2, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 51, 0}));
    SelectObject(mem, old);
    DeleteObject(premultiplied);
    DeleteDC(mem);
}

TEST(GdiGradient, EndRowsAndTruncation)
{
    Canvas c(4, 4);
    TRIVERTEX v[2] = {{0, 0, 0x0000, 0x0000, 0xFF00, 0}, {4, 4, 0xFF00, 0x8000, 0x0000, 0}};
    GRADIENT_RECT r{0, 1};
    EXPECT_TRUE(GradientFill(c.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    // Column i of 4 is start + (end - start) * i / 4, truncated to the high byte.
    const COLORREF expected[4] = {RGB(0x00, 0x00, 0xFF), RGB(0x3F, 0x20, 0xBF), RGB(0x7F, 0x40, 0x7F),
                                  RGB(0xBF, 0x60, 0x3F)};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(c.At(x, y), expected[x]) << x << "," << y;
    EXPECT_TRUE(GradientFill(c.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V));
    for (int y = 0; y < 4; ++y) EXPECT_EQ(c.At(2, y), expected[y]);
    // Vertices given right to left: colours stay with their positions.
    TRIVERTEX swapped[2] = {v[1], v[0]};
    swapped[0].x = 4;
    swapped[1].x = 0;
    GradientFill(c.dc(), swapped, 2, &r, 1, GRADIENT_FILL_RECT_H);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0xFF));
    // Bad mesh indices fail.
    GRADIENT_RECT bad{0, 2};
    EXPECT_FALSE(GradientFill(c.dc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}

TEST(GdiGradient, TrianglesCoverTheirPixelsWithInterpolatedColours)
{
    Canvas c(8, 8);
    TRIVERTEX v[4] = {{0, 0, 0xFF00, 0, 0, 0}, {8, 0, 0xFF00, 0, 0, 0}, {0, 8, 0xFF00, 0, 0, 0}, {8, 8, 0, 0, 0xFF00, 0}};
    GRADIENT_TRIANGLE t[2] = {{0, 1, 2}, {1, 2, 3}};
    EXPECT_TRUE(GradientFill(c.dc(), v, 4, t, 2, GRADIENT_FILL_TRIANGLE));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_NE(c.At(x, y), RGB(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
    EXPECT_GT(GetBValue(c.At(7, 7)), 200);
    EXPECT_LT(GetRValue(c.At(7, 7)), 50);
}

TEST(GdiBitmap, DibFormatsRoundTripThroughGetAndSetDIBits)
{
    Canvas c(5, 3);
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) SetPixel(c.dc(), x, y, colours[(x + y) % 5]);
    HBITMAP bitmap = CreateCompatibleBitmap(c.dc(), 5, 3);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, 5, 3, c.dc(), 0, 0, SRCCOPY);
    SelectObject(mem, old);
    for (WORD bpp : {WORD(4), WORD(8), WORD(24), WORD(32)}) {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header = {sizeof(BITMAPINFOHEADER), 5, 3, 1, bpp, BI_RGB, 0, 0, 0, 0, 0};
        auto* bi = reinterpret_cast<BITMAPINFO*>(&info);
        std::vector<BYTE> bits(std::size_t((5 * bpp + 31) / 32 * 4 * 3));
        ASSERT_EQ(GetDIBits(c.dc(), bitmap, 0, 3, bits.data(), bi, DIB_RGB_COLORS), 3) << bpp;
        // Bottom-up: the first stored row is the bottom one.
        Canvas back(5, 3);
        HBITMAP copy = CreateCompatibleBitmap(c.dc(), 5, 3);
        ASSERT_EQ(SetDIBits(c.dc(), copy, 0, 3, bits.data(), bi, DIB_RGB_COLORS), 3);
        SelectObject(mem, copy);
        BitBlt(back.dc(), 0, 0, 5, 3, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(back.At(x, y), colours[(x + y) % 5]) << bpp << " " << x << "," << y;
        DeleteObject(copy);
    }
    DeleteObject(bitmap);
    DeleteDC(mem);
}

TEST(GdiBitmap, LowDepthDibSectionsDrawThroughTheirColourTable)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), 9, -2, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    info.colors[0] = RGBQUAD{0, 0, 255, 0};      // red
    info.colors[1] = RGBQUAD{255, 255, 255, 0};  // white
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    const RECT r{0, 0, 9, 2};
    FillRect(mem, &r, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(mem, 8, 1, RGB(250, 10, 10));  // nearest entry: red, index 0
    const BYTE* b = static_cast<const BYTE*>(bits);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1] & 0x80, 0x80);
    EXPECT_EQ(b[4 + 1] & 0x80, 0x00);  // row 1 (top-down), pixel 8
    // Direct writes to the bits are seen by the next call.
    static_cast<BYTE*>(bits)[0] = 0x7F;
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
    RGBQUAD table[2] = {};
    EXPECT_EQ(GetDIBColorTable(mem, 0, 2, table), 2u);
    EXPECT_EQ(table[0].rgbRed, 255);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
}

TEST(GdiBitmap, MalformedHeadersAreRejected)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 7, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biWidth = 1 << 20;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
    // Colour masks other than the standard ones are refused, not drawn in wrong colours.
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } fields{{sizeof(BITMAPINFOHEADER), 4, 4, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0}, {0xF800, 0x07E0, 0x001F}};
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&fields), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    fields.masks[0] = 0x7C00;
    fields.masks[1] = 0x03E0;
    HBITMAP fiveFiveFive = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&fields), DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(fiveFiveFive, nullptr);
    DeleteObject(fiveFiveFive);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
}

TEST(GdiBitmap, DeviceBitmapBitsFollowTheRequestedDepth)
{
    // 24 bits: rows of 3 bytes per pixel (B, G, R) padded to 16 bits.
    const BYTE bits24[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0,   // red, green, blue + 1 pad byte
                           255, 255, 255, 0, 0, 0, 1, 2, 3, 0};  // white, black, RGB(3, 2, 1)
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 24, bits24);
    ASSERT_NE(bitmap, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bitmap);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 2, 1), RGB(3, 2, 1));
    SelectObject(mem, old);
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_EQ(bm.bmWidthBytes, 10);
    BYTE back[sizeof bits24] = {};
    EXPECT_EQ(GetBitmapBits(bitmap, sizeof back, back), LONG(sizeof back));
    for (std::size_t i = 0; i < sizeof back; ++i) {
        if (i % 10 == 9) continue;  // the pad byte is not compared
        EXPECT_EQ(back[i], bits24[i]) << i;
    }
    DeleteObject(bitmap);
    DeleteDC(mem);
}

TEST(GdiBlit, MaskBltChoosesOperationByMask)
{
    const BYTE maskBits[2] = {0x60, 0};  // 0 1 1 0
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskBits);
    Canvas src(4, 1, RGB(0, 0, 0));
    Canvas dst(4, 1);
    EXPECT_TRUE(MaskBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(dst.Map()[0], ".##.");
    DeleteObject(mask);
}

TEST(GdiBitmap, BottomUpDibSectionsStoreTheTopRowLast)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    SetPixel(mem, 0, 0, RGB(1, 2, 3));
    SetPixel(mem, 2, 1, RGB(4, 5, 6));
    const DWORD* p = static_cast<const DWORD*>(bits);
    EXPECT_EQ(p[3], 0x010203u);  // top row, stored second
    EXPECT_EQ(p[2], 0x040506u);  // bottom row, stored first
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
}

TEST(GdiBlit, RecolouringThroughAMaskAndTernaryOperation)
{
    // Every pixel of the old face colour takes a new colour: a mask made with the old colour as the
    // source's background, then 0xE20746 (brush where the mask is set, destination elsewhere).
    const COLORREF oldFace = RGB(192, 192, 192), newFace = RGB(223, 223, 223);
    Canvas image(4, 1, oldFace);
    SetPixel(image.dc(), 1, 0, RGB(0, 0, 0));
    SetPixel(image.dc(), 2, 0, RGB(255, 255, 255));
    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    SetBkColor(image.dc(), oldFace);
    BitBlt(maskDc, 0, 0, 4, 1, image.dc(), 0, 0, SRCCOPY);
    Canvas out(4, 1);
    BitBlt(out.dc(), 0, 0, 4, 1, image.dc(), 0, 0, SRCCOPY);
    HBRUSH brush = CreateSolidBrush(newFace);
    HGDIOBJ oldBrush = SelectObject(out.dc(), brush);
    BitBlt(out.dc(), 0, 0, 4, 1, maskDc, 0, 0, 0x00E20746);
    EXPECT_EQ(out.At(0, 0), newFace);
    EXPECT_EQ(out.At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(out.At(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(out.At(3, 0), newFace);
    SelectObject(out.dc(), oldBrush);
    DeleteObject(brush);
    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

TEST(GdiBitmap, DibMemoryDrawsOntoDevices)
{
    // A bottom-up 24-bit DIB of 3 x 2: stored rows are bottom first, each padded to 12 bytes.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE bits[24] = {
        0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,              // bottom row: red, green, blue
        0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0,              // top row: black, white, black
    };
    Canvas c(8, 6, RGB(9, 9, 9));
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 1, 1, 3, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(c.At(2, 1), RGB(255, 255, 255));
    EXPECT_EQ(c.At(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(3, 2), RGB(0, 0, 255));
    EXPECT_EQ(c.At(4, 1), RGB(9, 9, 9));
    // The source rectangle's y counts from the bottom row of a bottom-up DIB.
    c.Clear(RGB(9, 9, 9));
    SetDIBitsToDevice(c.dc(), 0, 0, 2, 1, 1, 0, 0, 2, bits, &info, DIB_RGB_COLORS);
    EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
    // Stretched to twice the size.
    c.Clear(RGB(9, 9, 9));
    EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 6, 4, 0, 0, 3, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 4);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(3, 1), RGB(255, 255, 255));
    EXPECT_EQ(c.At(5, 3), RGB(0, 0, 255));
    EXPECT_EQ(c.At(6, 0), RGB(9, 9, 9));
    // A device bitmap made from the same memory.
    HBITMAP ddb = CreateDIBitmap(c.dc(), &info.bmiHeader, CBM_INIT, bits, &info, DIB_RGB_COLORS);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, ddb);
    EXPECT_EQ(GetPixel(mem, 2, 1), RGB(0, 0, 255));
    // GetDIBits with a zero bit count describes the bitmap.
    BITMAPINFO query{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    SelectObject(mem, old);
    EXPECT_EQ(GetDIBits(c.dc(), ddb, 0, 2, nullptr, &query, DIB_RGB_COLORS), 2);
    EXPECT_EQ(query.bmiHeader.biWidth, 3);
    EXPECT_EQ(query.bmiHeader.biBitCount, 32);
    DeleteDC(mem);
    DeleteObject(ddb);
    // Truncated headers are refused.
    BITMAPINFO bad = info;
    bad.bmiHeader.biSize = 12;
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 3, 2, 0, 0, 0, 2, bits, &bad, DIB_RGB_COLORS), 0);
}
