#include "graphics/background_bitmap.h"
#include "graphics/dc.h"
#include "graphics/inclusive_dc.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <map>

using kxtest::Canvas;

namespace {

// Bitmap "resources" made in the test: ids map to pictures built on demand, and every load is counted.
class Backgrounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSystemColors();
        ClearBackgroundBitmaps();
        SetResourceBitmapLoader([this](HINSTANCE, int id) -> HBITMAP {
            ++loads[id];
            switch (id) {
            case TileId: return Tile();
            case GreyTrueColorId: return Grey(false);
            case GreyPaletteId: return Grey(true);
            default: return nullptr;
            }
        });
    }
    void TearDown() override
    {
        ClearBackgroundBitmaps();
        SetResourceBitmapLoader({});
        ResetSystemColors();
    }

    static constexpr int TileId = 10;
    static constexpr int GreyTrueColorId = 11;
    static constexpr int GreyPaletteId = 12;

    // A 4 x 3 tile whose pixel (x, y) is RGB(x * 10 + 1, y * 10 + 1, 7).
    static HBITMAP Tile()
    {
        TDib dib(4, 3, 32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                reinterpret_cast<DWORD*>(dib.ScanLine(y))[x] = DWORD(x * 10 + 1) << 16 | DWORD(y * 10 + 1) << 8 | 7;
        return reinterpret_cast<HBITMAP>(dib.Release());
    }
    static COLORREF TileAt(int tx, int ty) { return RGB(BYTE(tx * 10 + 1), BYTE(ty * 10 + 1), 7); }

    // A 2 x 1 picture drawn for the face grey: (192, 192, 192) and (96, 64, 255).
    static HBITMAP Grey(bool palette)
    {
        if (palette) {
            const RGBQUAD colors[2] = {{192, 192, 192, 0}, {255, 64, 96, 0}};
            TDib dib(2, 1, 8, colors, 2);
            dib.ScanLine(0)[0] = 0;
            dib.ScanLine(0)[1] = 1;
            return reinterpret_cast<HBITMAP>(dib.Release());
        }
        TDib dib(2, 1, 24);
        std::uint8_t* row = dib.ScanLine(0);
        const std::uint8_t bgr[6] = {192, 192, 192, 255, 64, 96};
        std::copy(bgr, bgr + 6, row);
        return reinterpret_cast<HBITMAP>(dib.Release());
    }

    std::map<int, int> loads;
};

}  // namespace

TEST_F(Backgrounds, TilesAreAnchoredAtTheDeviceOrigin)
{
    ASSERT_TRUE(SetBackgroundBitmap(TileId, 2, 0));
    TSize tile;
    ASSERT_NE(GetBackgroundBitmap(2, tile), nullptr);
    EXPECT_EQ(tile, TSize(4, 3));
    EXPECT_EQ(GetBackgroundDib(2, tile), nullptr);  // not recoloured: a plain bitmap

    Canvas c(13, 11);
    TDC dc(c.dc());
    const TRect rect(2, 1, 11, 10);  // starts mid-tile in both directions
    EXPECT_TRUE(PaintBitmapBackground(dc, 2, rect));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) {
            const COLORREF expected = rect.Contains(TPoint(x, y)) ? TileAt(x % 4, y % 3) : RGB(255, 255, 255);
            ASSERT_EQ(c.At(x, y), expected) << x << "," << y;
        }

    // With the logical origin moved, tiles still line up with the device's pixels, also at negative
    // logical coordinates.
    Canvas moved(8, 6);
    TDC mdc(moved.dc());
    mdc.SetViewportOrg(TPoint(3, 2));
    PaintBitmapBackground(mdc, 2, TRect(-3, -2, 5, 4));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(moved.At(x, y), TileAt(x % 4, y % 3)) << x << "," << y;
}

TEST_F(Backgrounds, ABitmapHeldAcrossAReloadStaysValid)
{
    ASSERT_TRUE(SetBackgroundBitmap(TileId, 2, 0));
    TSize tile;
    const auto held = GetBackgroundBitmap(2, tile);
    ASSERT_NE(held, nullptr);
    ReloadBackgroundBitmaps();  // a system colour change: the slot gets a new bitmap
    SetBackgroundBitmap(0, 2, 0);  // and is emptied
    EXPECT_EQ(GetBackgroundBitmap(2, tile), nullptr);
    Canvas c(4, 3);
    TDC dc(c.dc());
    CopyBitmapOverRect(dc, *held, TSize(4, 3), TRect(0, 0, 4, 3));
    EXPECT_EQ(c.At(3, 2), TileAt(3, 2));
}

TEST_F(Backgrounds, EmptySlotsFillWithTheThreeDColours)
{
    SetSystemColor(COLOR_3DFACE, TColor(192, 192, 192));
    SetSystemColor(COLOR_3DSHADOW, TColor(128, 128, 128));
    Canvas c(4, 1);
    TDC dc(c.dc());
    EXPECT_FALSE(PaintBitmapBackground(dc, 0, TRect(0, 0, 1, 1)));
    EXPECT_FALSE(PaintBitmapBackground(dc, 5, TRect(1, 0, 2, 1)));
    EXPECT_FALSE(PaintBitmapBackground(dc, -1, TRect(2, 0, 3, 1)));
    EXPECT_FALSE(PaintBitmapBackground(dc, 11, TRect(3, 0, 4, 1)));  // no such slot: like -1
    EXPECT_EQ(c.At(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(c.At(1, 0), RGB(192, 192, 192));
    EXPECT_EQ(c.At(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(c.At(3, 0), RGB(255, 255, 255));
    EXPECT_FALSE(SetBackgroundBitmap(TileId, 11, 0));
    EXPECT_FALSE(SetBackgroundBitmap(TileId, -1, 0));
}

TEST_F(Backgrounds, LoadingIsSkippedUnlessForcedAndZeroEmpties)
{
    ASSERT_TRUE(SetBackgroundBitmap(TileId, 1, 0));
    ASSERT_TRUE(SetBackgroundBitmap(TileId, 1, 0));
    EXPECT_EQ(loads[TileId], 1);
    ASSERT_TRUE(SetBackgroundBitmap(TileId, 1, 0, true));
    EXPECT_EQ(loads[TileId], 2);
    ReloadBackgroundBitmaps();
    EXPECT_EQ(loads[TileId], 3);
    EXPECT_FALSE(SetBackgroundBitmap(0, 1, 0));
    TSize tile;
    EXPECT_EQ(GetBackgroundBitmap(1, tile), nullptr);
    EXPECT_EQ(tile, TSize());
    // A resource that fails to load leaves the slot empty and is tried again next time.
    EXPECT_FALSE(SetBackgroundBitmap(99, 1, 0));
    EXPECT_FALSE(SetBackgroundBitmap(99, 1, 0));
    EXPECT_EQ(loads[99], 2);
}

TEST_F(Backgrounds, DesignGreysFollowAnOverriddenFaceColour)
{
    struct Case {
        int id;
        bool heldAsDib;
    };
    for (const Case k : {Case{GreyTrueColorId, true}, Case{GreyPaletteId, false}}) {
        ResetSystemColors();
        SetSystemColor(COLOR_3DFACE, TColor(192, 192, 192));  // the design colour: loaded unchanged
        ASSERT_TRUE(SetBackgroundBitmap(k.id, 3, DesignGreyFace, true));
        Canvas before(2, 1);
        TDC bdc(before.dc());
        PaintBitmapBackground(bdc, 3, TRect(0, 0, 2, 1));
        EXPECT_EQ(before.At(0, 0), RGB(192, 192, 192)) << k.id;
        EXPECT_EQ(before.At(1, 0), RGB(96, 64, 255)) << k.id;

        SetSystemColor(COLOR_3DFACE, TColor(96, 192, 240));
        ReloadBackgroundBitmaps();
        TSize tile;
        EXPECT_EQ(GetBackgroundDib(3, tile) != nullptr, k.heldAsDib) << k.id;
        Canvas after(2, 1);
        TDC adc(after.dc());
        EXPECT_TRUE(PaintBitmapBackground(adc, 3, TRect(0, 0, 2, 1)));
        // new = min(255, system x pixel / 192): the face grey becomes the face colour exactly.
        EXPECT_EQ(after.At(0, 0), RGB(96, 192, 240)) << k.id;
        EXPECT_EQ(after.At(1, 0), RGB(96 * 96 / 192, 192 * 64 / 192, 255)) << k.id;
    }
}

TEST_F(Backgrounds, OtherGreysAndZeroTileSizesAreLeftAlone)
{
    SetSystemColor(COLOR_3DFACE, TColor(0, 0, 0));
    ASSERT_TRUE(SetBackgroundBitmap(GreyTrueColorId, 4, 100));  // not a design grey: no recolouring
    Canvas c(2, 1);
    TDC dc(c.dc());
    PaintBitmapBackground(dc, 4, TRect(0, 0, 2, 1));
    EXPECT_EQ(c.At(0, 0), RGB(192, 192, 192));
    TSize tile;
    const auto bitmap = GetBackgroundBitmap(4, tile);
    ASSERT_NE(bitmap, nullptr);
    c.Clear(RGB(1, 1, 1));
    CopyBitmapOverRect(dc, *bitmap, TSize(0, 5), TRect(0, 0, 2, 1));
    EXPECT_EQ(c.At(0, 0), RGB(1, 1, 1));
}

TEST(BackgroundResources, SlotsLoadAndRecolourModuleBitmaps)
{
    ResetSystemColors();
    ClearBackgroundBitmaps();
    SetResourceBitmapLoader({});  // the platform's resource loading
    const HMODULE module = GetModuleHandleA(nullptr);
    SetBackgroundResourceModule(module);
    constexpr int PaletteId = 201, TrueColorId = 202;
    for (const int id : {PaletteId, TrueColorId}) {
        SetSystemColor(COLOR_3DFACE, TColor(96, 192, 240));
        ASSERT_TRUE(SetBackgroundBitmap(id, 6, DesignGreyFace, true)) << id;
        TSize tile;
        EXPECT_EQ(GetBackgroundDib(6, tile) != nullptr, id == TrueColorId) << id;
        Canvas c(3, 2);
        TDC dc(c.dc());
        EXPECT_TRUE(PaintBitmapBackground(dc, 6, TRect(0, 0, 3, 2)));
        // min(255, system x pixel / 192) per channel.
        EXPECT_EQ(c.At(0, 0), RGB(96, 192, 240)) << id;
        EXPECT_EQ(c.At(1, 0), RGB(48, 64, 255)) << id;
        EXPECT_EQ(c.At(2, 0), RGB(64, 128, 160)) << id;
        EXPECT_EQ(c.At(0, 1), RGB(48, 64, 255)) << id;
        EXPECT_EQ(c.At(2, 1), RGB(96, 192, 240)) << id;
    }
    // Bitmaps of the module by number, for the drawing class and the wrappers.
    EXPECT_EQ(TBitmap(module, TrueColorId).Size(), TSize(3, 2));
    Canvas c(2, 2);
    TDC tdc(c.dc());
    DC dc(tdc);
    EXPECT_TRUE(dc.DrawBitmap(module, PaletteId, 0, 0, 3, 1));
    EXPECT_EQ(c.At(0, 0), RGB(96, 64, 255));
    EXPECT_EQ(c.At(0, 1), RGB(192, 192, 192));
    EXPECT_EQ(c.At(1, 0), RGB(255, 255, 255));
    EXPECT_FALSE(dc.DrawBitmap(module, 999, 0, 0));
    EXPECT_FALSE(SetBackgroundBitmap(70000, 6, 0));  // not a resource number
    SetBackgroundResourceModule(nullptr);
    ClearBackgroundBitmaps();
    ResetSystemColors();
}

namespace {

// Tiling as it was done before the pattern-brush fill: one blit per tile, counted from the device origin.
// The fill must leave exactly these pixels.
void TileByBlits(TDC& dc, const TBitmap& bitmap, const TSize& tile, const TRect& rect)
{
    POINT origin{0, 0};
    dc.LPtoDP(&origin);
    auto phase = [](long long v, int size) { return int(((v % size) + size) % size); };
    TMemoryDC source(dc);
    source.SelectObject(bitmap);
    for (int y = rect.top; y < rect.bottom;) {
        const int ty = phase(static_cast<long long>(y) + origin.y, tile.cy);
        const int h = std::min(tile.cy - ty, int(rect.bottom) - y);
        for (int x = rect.left; x < rect.right;) {
            const int tx = phase(static_cast<long long>(x) + origin.x, tile.cx);
            const int w = std::min(tile.cx - tx, int(rect.right) - x);
            dc.BitBlt(TRect(x, y, x + w, y + h), source, TPoint(tx, ty), SRCCOPY);
            x += w;
        }
        y += h;
    }
}

// Tiles of three depths: 32 bits with a non-zero fourth byte, 24 bits, and an 8-bit palette picture.
std::unique_ptr<TDib> TestTile(int bits, int w, int h)
{
    RGBQUAD colors[256];
    for (int i = 0; i < 256; ++i) colors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
    auto dib = bits == 8 ? std::make_unique<TDib>(w, h, 8, colors, 256) : std::make_unique<TDib>(w, h, bits);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = dib->ScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (bits == 8) row[x] = BYTE(x * 13 + y * 31);
            else if (bits == 24) {
                row[x * 3] = BYTE(x * 9 + 1), row[x * 3 + 1] = BYTE(y * 5 + 2), row[x * 3 + 2] = BYTE(x + y);
            } else {
                reinterpret_cast<DWORD*>(row)[x] = 0x5A000000u | DWORD(x * 9 + 1) << 16 | DWORD(y * 5 + 2) << 8 | DWORD(x ^ y);
            }
        }
    }
    return dib;
}

}  // namespace

TEST(BackgroundTiling, TheFillLeavesThePixelsOfOneBlitPerTile)
{
    enum class Clip { None, Rect, TwoRects };
    struct Case {
        int bits;
        TSize tile;
        TRect rect;
        TPoint viewportOrg;
        TPoint windowOrg;
        TPoint brushOrg;  // the DC's own brush origin, which the tiling must neither use nor change
        Clip clip;
        int width = 100, height = 80;  // of the canvas
    };
    const Case cases[] = {
        {32, TSize(32, 32), TRect(0, 0, 97, 75), TPoint(0, 0), TPoint(0, 0), TPoint(0, 0), Clip::None},
        {32, TSize(32, 32), TRect(5, 7, 90, 70), TPoint(0, 0), TPoint(0, 0), TPoint(3, 5), Clip::None},
        {32, TSize(7, 5), TRect(-20, -9, 60, 41), TPoint(13, 11), TPoint(0, 0), TPoint(0, 0), Clip::None},
        {32, TSize(7, 5), TRect(1, 2, 99, 80), TPoint(0, 0), TPoint(-17, 23), TPoint(0, 0), Clip::Rect},
        {24, TSize(9, 4), TRect(3, 3, 96, 77), TPoint(-5, 4), TPoint(2, 2), TPoint(1, 1), Clip::TwoRects},
        {8, TSize(16, 3), TRect(0, 1, 100, 80), TPoint(7, 0), TPoint(0, -3), TPoint(0, 0), Clip::Rect},
        {8, TSize(1, 1), TRect(10, 10, 20, 90), TPoint(0, 0), TPoint(0, 0), TPoint(0, 0), Clip::TwoRects},
        {32, TSize(130, 2), TRect(-40, 0, 100, 80), TPoint(0, 0), TPoint(0, 0), TPoint(0, 0), Clip::None},  // wider than the rect
        {32, TSize(3, 90), TRect(0, 0, 100, 80), TPoint(0, 0), TPoint(0, 40), TPoint(0, 0), Clip::Rect},    // taller
        // Tiles of whole 16-byte units, stored from registers: 4 and 12 pixels wide, and 32 wide over an
        // area too narrow for a whole period after the first aligned pixel.
        {32, TSize(4, 4), TRect(2, 3, 37, 50), TPoint(1, 0), TPoint(0, 0), TPoint(0, 0), Clip::None},
        {32, TSize(12, 6), TRect(1, 0, 99, 80), TPoint(0, 0), TPoint(-3, 2), TPoint(0, 0), Clip::Rect},
        {32, TSize(32, 8), TRect(50, 10, 83, 30), TPoint(0, 0), TPoint(0, 0), TPoint(0, 0), Clip::None},
        // A tile whose rows, laid out for a wide area, would not stay in the cache: laid one at a time.
        {32, TSize(5, 700), TRect(3, -2, 600, 700), TPoint(0, 0), TPoint(0, 9), TPoint(0, 0), Clip::None, 600, 700},
    };
    for (const Case& k : cases) {
        const auto tile = TestTile(k.bits, k.tile.cx, k.tile.cy);
        kxtest::Canvas expected(k.width, k.height, RGB(1, 2, 3));
        kxtest::Canvas actual(k.width, k.height, RGB(1, 2, 3));
        for (kxtest::Canvas* c : {&expected, &actual}) {
            TDC dc(c->dc());
            dc.SetViewportOrg(k.viewportOrg);
            dc.SetWindowOrg(k.windowOrg);
            dc.SetBrushOrg(k.brushOrg);
            if (k.clip == Clip::Rect) dc.IntersectClipRect(TRect(11, 6, 83, 71));
            if (k.clip == Clip::TwoRects) {
                // A clip of two separate rectangles (device coordinates).
                HRGN a = CreateRectRgn(0, 0, 40, 30);
                HRGN b = CreateRectRgn(55, 20, 100, 80);
                CombineRgn(a, a, b, RGN_OR);
                dc.SelectClipRgn(a);
                DeleteObject(a);
                DeleteObject(b);
            }
            if (c == &expected) TileByBlits(dc, *tile, k.tile, k.rect);
            else CopyBitmapOverRect(dc, *tile, k.tile, k.rect);
            EXPECT_EQ(dc.GetBrushOrg(), k.brushOrg);
        }
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.width; ++x)
                ASSERT_EQ(actual.Raw(x, y), expected.Raw(x, y))
                    << "bits " << k.bits << " tile " << k.tile.cx << "x" << k.tile.cy << " at " << x << "," << y;
    }
}
