/*
 * Checks filling, framing, inversion, brushes, raster operations, clipping, pixel access and focus
 * rectangles on small Canvas instances. The plain Map() expectations read black as '#' and white
 * as '.', and a fresh canvas reads as white. The clipping test builds up state on one DC across
 * its steps, so its assertions depend on the order they run in.
 */
#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

namespace {

// GetStockObject returns an HGDIOBJ, so it needs a cast. Stock objects are not deleted.
HBRUSH Black() { return reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }

}  // namespace

TEST(GdiFill, FillFrameAndInvertCoverExactPixels)
{
    Canvas c(8, 6);
    // Right and bottom are exclusive: {1,1,4,3} covers columns 1 to 3 and rows 1 to 2.
    const RECT fill{1, 1, 4, 3};
    EXPECT_TRUE(FillRect(c.dc(), &fill, Black()));
    const RECT frame{4, 2, 8, 6};
    EXPECT_TRUE(FrameRect(c.dc(), &frame, Black()));
    const RECT invert{0, 0, 2, 6};
    // Columns 0 and 1 flip. The filled pixels at (1,1) and (1,2) turn white again, and the rest of
    // those columns turn black.
    EXPECT_TRUE(InvertRect(c.dc(), &invert));
    EXPECT_EQ(c.Map(), (Rows{
                           "##......",
                           "#.##....",
                           "#.######",
                           "##..#..#",
                           "##..#..#",
                           "##..####",
                       }));
    // Empty and inverted rectangles paint nothing.
    const RECT empty{5, 5, 5, 9};
    // Right is less than left and bottom is less than top. The rectangle is not swapped into
    // order, so nothing is drawn.
    const RECT inverted{6, 4, 2, 1};
    c.Clear(RGB(255, 255, 255));
    FillRect(c.dc(), &empty, Black());
    FillRect(c.dc(), &inverted, Black());
    EXPECT_EQ(c.Map()[4], "........");
}

TEST(GdiFill, SystemColourNumbersStandForBrushes)
{
    Canvas c(2, 1);
    const RECT r{0, 0, 1, 1};
    // A system colour index plus one is accepted in place of a brush handle, so index 0 does not
    // become a null handle.
    FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 128));
}

TEST(GdiFill, PatBltRasterOperations)
{
    // Each operation on a destination pixel with a solid pattern, against the operation's definition.
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const COLORREF dest = RGB(0x0F, 0x33, 0xAA);
    const COLORREF pattern = RGB(0xF0, 0x55, 0x0F);
    // ~ also sets the unused top byte of a COLORREF, so the inverting cases mask with 0xFFFFFF.
    const Case cases[] = {
        {PATCOPY, pattern},
        {PATINVERT, dest ^ pattern},
        {DSTINVERT, ~dest & 0xFFFFFF},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
        {0x000A0329, ~pattern & dest & 0xFFFFFF},  // DPna
        {0x00AF0229, (~pattern | dest) & 0xFFFFFF},  // DPno
    };
    for (const Case& k : cases) {
        Canvas c(2, 2, dest);
        HBRUSH brush = CreateSolidBrush(pattern);
        HGDIOBJ old = SelectObject(c.dc(), brush);
        EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 1, 1, k.rop));
        EXPECT_EQ(c.At(0, 0), k.expected) << std::hex << k.rop;
        // Pixel (1,1) lies outside the 1 x 1 blit and must keep the destination colour.
        EXPECT_EQ(c.At(1, 1), dest);
        // The old brush is put back before the created brush is deleted, so no selected object is
        // deleted.
        SelectObject(c.dc(), old);
        DeleteObject(brush);
    }
    Canvas c(2, 2);
    // SRCCOPY reads a source, and PatBlt has none.
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 1, 1, SRCCOPY));  // needs a source
}

TEST(GdiFill, PatBltNegativeExtentsRunBackwards)
{
    Canvas c(5, 1);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    // A width of -2 from x = 3 covers columns 1 and 2.
    PatBlt(c.dc(), 3, 0, -2, 1, PATCOPY);
    EXPECT_EQ(c.Map()[0], "..##.");
}

TEST(GdiFill, HatchBrushesRespectBackgroundModeAndBrushOrigin)
{
    Canvas c(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
    SetBkColor(c.dc(), RGB(255, 0, 0));
    const RECT all{0, 0, 8, 8};
    // In opaque mode the gaps between hatch lines take the background colour, red. The vertical
    // line lands at column 7 of the 8-pixel period.
    FillRect(c.dc(), &all, hatch);
    const std::map<COLORREF, char> legend{{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}};
    EXPECT_EQ(c.Map(legend)[0], "rrrrrrr#");
    c.Clear(RGB(255, 255, 255));
    SetBkMode(c.dc(), TRANSPARENT);
    // Moving the brush origin by 3 shifts the line from column 7 to (7 + 3) mod 8 = 2. In
    // transparent mode the gaps keep the white already on the canvas.
    SetBrushOrgEx(c.dc(), 3, 0, nullptr);
    FillRect(c.dc(), &all, hatch);
    EXPECT_EQ(c.Map(legend)[5], "..#.....");
    DeleteObject(hatch);
}

TEST(GdiFill, MonochromePatternBrushTakesTextAndBackgroundColours)
{
    // Each row of a 1-bit bitmap is padded to a 16-bit word, so two bytes hold each 2-pixel row.
    const BYTE bits[4] = {0x80, 0x00, 0x40, 0x00};  // rows "10" and "01", each padded to a word
    HBITMAP pattern = CreateBitmap(2, 2, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    Canvas c(4, 2);
    SetTextColor(c.dc(), RGB(0, 0, 255));
    SetBkColor(c.dc(), RGB(0, 255, 0));
    const RECT all{0, 0, 4, 2};
    FillRect(c.dc(), &all, brush);
    // Bit 1 draws in the background colour, bit 0 in the text colour.
    EXPECT_EQ(c.Map({{RGB(0, 0, 255), 't'}, {RGB(0, 255, 0), 'b'}}), (Rows{"btbt", "tbtb"}));
    DeleteObject(brush);
    DeleteObject(pattern);
}

TEST(GdiClip, ClipRectanglesRegionsAndOrigins)
{
    Canvas c(8, 4);
    HDC dc = c.dc();
    const RECT all{-50, -50, 50, 50};
    EXPECT_EQ(IntersectClipRect(dc, 1, 0, 7, 4), SIMPLEREGION);
    // Cutting a hole out of one rectangle leaves a region that a single rectangle cannot describe.
    EXPECT_EQ(ExcludeClipRect(dc, 3, 1, 5, 3), COMPLEXREGION);
    FillRect(dc, &all, Black());
    EXPECT_EQ(c.Map(), (Rows{".######.", ".##..##.", ".##..##.", ".######."}));

    // The clip region is in device coordinates: moving the viewport moves drawing, not the clip.
    c.Clear(RGB(255, 255, 255));
    HRGN region = CreateRectRgn(0, 0, 4, 2);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    OffsetRgn(region, 2, 2);  // the DC keeps its own copy
    SetViewportOrgEx(dc, 2, 1, nullptr);
    const RECT small{0, 0, 3, 3};
    // The viewport maps logical {0,0,3,3} to device {2,1,5,4}. Clipped to device {0,0,4,2}, that
    // leaves only columns 2 and 3 of row 1.
    FillRect(dc, &small, Black());
    EXPECT_EQ(c.Map(), (Rows{"........", "..##....", "........", "........"}));
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The clip box is in logical coordinates: device (0,0) minus the viewport origin (2,1) gives
    // (-2,-1).
    EXPECT_EQ(box.left, -2);
    EXPECT_EQ(box.top, -1);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 when a clip region is set and 0 when none is. It copies the region in
    // device coordinates, so copy equals the unshifted rectangle.
    EXPECT_EQ(GetClipRgn(dc, copy), 1);
    HRGN expected = CreateRectRgn(0, 0, 4, 2);
    EXPECT_TRUE(EqualRgn(copy, expected));

    // Saved clip regions come back with RestoreDC; a null region removes clipping.
    const int saved = SaveDC(dc);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(dc, copy), 0);
    RestoreDC(dc, saved);
    EXPECT_EQ(GetClipRgn(dc, copy), 1);
    // The restored {0,0,4,2} joined with the moved region {2,2,6,4} is no longer one rectangle.
    EXPECT_EQ(ExtSelectClipRgn(dc, region, RGN_OR), COMPLEXREGION);
    EXPECT_FALSE(PtVisible(dc, 3, 3));  // logical (3, 3) is device (5, 4): outside
    EXPECT_TRUE(PtVisible(dc, 1, 2));   // device (3, 3) lies in the moved region
    const RECT probe{4, 2, 5, 3};       // device pixel (6, 3), just right of the clip region
    EXPECT_FALSE(RectVisible(dc, &probe));
    // After a shift of 1 the union includes device {3,2,7,4}, which now holds pixel (6,3), so the
    // probe and logical (4,2) become visible.
    EXPECT_EQ(OffsetClipRgn(dc, 1, 0), COMPLEXREGION);
    EXPECT_TRUE(RectVisible(dc, &probe));
    EXPECT_TRUE(PtVisible(dc, 4, 2));
    for (HRGN r : {region, copy, expected}) DeleteObject(r);
}

TEST(GdiFill, RegionsPaintFillFrameAndInvert)
{
    Canvas c(7, 5);
    HRGN r = CreateRectRgn(0, 0, 7, 5);
    HRGN hole = CreateRectRgn(2, 1, 5, 4);
    // r becomes the 7 x 5 area minus the 3 x 3 hole at columns 2 to 4 and rows 1 to 3.
    CombineRgn(r, r, hole, RGN_DIFF);
    FrameRgn(c.dc(), hole, Black(), 1, 1);
    EXPECT_EQ(c.Map(), (Rows{".......", "..###..", "..#.#..", "..###..", "......."}));
    // Everything outside the hole turns black. The hole is not inverted, so its framed ring stays
    // black and its centre (3,2) stays white.
    InvertRgn(c.dc(), r);
    EXPECT_EQ(c.Map(), (Rows{"#######", "#######", "###.###", "#######", "#######"}));
    DeleteObject(r);
    DeleteObject(hole);
}

TEST(GdiFill, FocusRectIsDottedAndUndoesItself)
{
    Canvas c(6, 4);
    const RECT r{0, 0, 6, 4};
    DrawFocusRect(c.dc(), &r);
    // Adjacent literals join into ".....#". The dots alternate along the border, so inverting the
    // same pixels a second time restores the canvas.
    EXPECT_EQ(c.Map(), (Rows{"#.#.#.", "....." "#", "#.....", ".#.#.#"}));
    DrawFocusRect(c.dc(), &r);
    EXPECT_EQ(c.Map(), (Rows{"......", "......", "......", "......"}));
}

TEST(GdiPixels, SetAndGetPixel)
{
    Canvas c(3, 3);
    // SetPixel returns the colour it actually stored.
    EXPECT_EQ(SetPixel(c.dc(), 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(c.Raw(1, 2), 0x0A141Eu);  // stored B, G, R in memory: 0x00RRGGBB
    EXPECT_EQ(GetPixel(c.dc(), 1, 2), RGB(10, 20, 30));
    // Column 3 is past the 3-pixel width.
    EXPECT_EQ(GetPixel(c.dc(), 3, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc(), -1, 0, 0), CLR_INVALID);
    // A palette-index colour is reported back as the RGB that was stored, here red.
    EXPECT_EQ(SetPixel(c.dc(), 0, 0, PALETTEINDEX(13)), RGB(255, 0, 0));
}

TEST(GdiFill, DibPatternBrushTilesItsPixels)
{
    // A packed bottom-up 2 x 2 DIB of 32 bits: stored rows bottom first.
    struct {
        BITMAPINFOHEADER header;
        DWORD bits[4];
    } packed{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0},
             {0x0000FF, 0x00FF00, 0xFF0000, 0x000000}};  // bottom: blue, green; top: red, black
    HBRUSH brush = CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS);
    ASSERT_NE(brush, nullptr);
    Canvas c(4, 2);
    const RECT all{0, 0, 4, 2};
    FillRect(c.dc(), &all, brush);
    EXPECT_EQ(c.Map({{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 0), 'k'}, {RGB(0, 0, 255), 'b'}, {RGB(0, 255, 0), 'g'}}),
              (Rows{"rkrk", "bgbg"}));
    DeleteObject(brush);
    // A null packed DIB yields a null brush.
    EXPECT_EQ(CreateDIBPatternBrushPt(nullptr, DIB_RGB_COLORS), nullptr);
}
