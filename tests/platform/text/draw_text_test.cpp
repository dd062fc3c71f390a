/*
 * Checks DrawTextA, DrawTextW and DrawTextExA by drawing with a test face of known geometry and
 * comparing the canvas row by row, with each pixel mapped to a character by its colour. Every
 * fixture test starts from a fresh 20 x 16 canvas with that face selected and a transparent
 * background. The fixture's destructor selects the stock font before deleting the test font. The
 * cases cover centring, prefix underlines, clipping, DT_CALCRECT measuring, vertical centring,
 * opaque cells, the viewport origin, DRAWTEXTPARAMS margins and tab stops, and rejected arguments.
 * A final case does the same measure-then-draw sequence with a real font.
 */
#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

namespace {

// The test face at em 8: ascent 6, descent 2, advance 4, glyphs 3 x 6 boxes; lines are 8 pixels high and
// a prefix underline runs one row below the baseline (row 7 of the line).
class DrawTextTest : public ::testing::Test {
protected:
    // Transparent mode means only glyph ink reaches the canvas; the opaque case switches the mode
    // itself.
    DrawTextTest() : canvas(20, 16)
    {
        // Height -8 asks for an em of 8, which gives the metrics described above the class.
        font = CreateFontA(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "KxTestFont");
        SelectObject(canvas.dc(), font);
        SetBkMode(canvas.dc(), TRANSPARENT);
    }
    // The stock font is put back first so the DC never holds a deleted font.
    ~DrawTextTest() override
    {
        SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }

    // White, black and red become '.', '#' and 'r', so a map row reads as a picture of one pixel
    // row.
    Rows Map() const { return canvas.Map({{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}}); }

    Canvas canvas;
    HFONT font = nullptr;
};

const std::string kBlank(20, '.');

}  // namespace

TEST_F(DrawTextTest, CentredLinesWithAPrefixUnderline)
{
    RECT r{0, 0, 20, 16};
    // Returns 16, two 8-pixel lines. The '&' is dropped and underlines the 'a'. "ab" is 2 advances
    // = 8 pixels, (20 - 8) / 2 = 6, so the boxes fill columns 6..8 and 10..12. The underline
    // covers the 'a' advance, columns 6..9, on row 7. "cd" repeats this on rows 8..13.
    EXPECT_EQ(DrawTextA(canvas.dc(), "&ab\ncd", -1, &r, DT_CENTER), 16);
    const std::string glyphs = "......###.###.......";
    EXPECT_EQ(Map(), (Rows{glyphs, glyphs, glyphs, glyphs, glyphs, glyphs, kBlank, "......####..........",
                           glyphs, glyphs, glyphs, glyphs, glyphs, glyphs, kBlank, kBlank}));
    EXPECT_EQ(r.right, 20);  // only DT_CALCRECT changes the rectangle
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip)
{
    // Clipped to x 2..7: 'a' fills 2..4 and the box of 'b' (6..8) loses column 8. With DT_NOCLIP,
    // all four boxes start at 2, 6, 10 and 14.
    RECT r{2, 0, 8, 8};
    DrawTextA(canvas.dc(), "abcd", 4, &r, DT_LEFT);
    EXPECT_EQ(Map()[3], "..###.##............");
    canvas.Clear(RGB(255, 255, 255));
    DrawTextA(canvas.dc(), "abcd", 4, &r, DT_LEFT | DT_NOCLIP);
    EXPECT_EQ(Map()[3], "..###.###.###.###...");
    // The prefix underline is clipped too.
    canvas.Clear(RGB(255, 255, 255));
    // The underline under 'b' spans its advance, columns 4..7, and the right edge at 6 leaves only
    // 4 and 5.
    RECT narrow{0, 0, 6, 8};
    DrawTextA(canvas.dc(), "a&bc", -1, &narrow, DT_LEFT);
    EXPECT_EQ(Map()[7], "....##..............");
}

TEST_F(DrawTextTest, CalcRectMeasuresAndDrawsNothing)
{
    RECT r{5, 5, 6, 6};
    // The widest line "abcd" is 16 pixels and two lines are 16 high, so right and bottom become 5
    // + 16 = 21, beyond the canvas, while nothing is painted.
    EXPECT_EQ(DrawTextA(canvas.dc(), "ab\nabcd", -1, &r, DT_CALCRECT), 16);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 21);
    EXPECT_EQ(r.bottom, 21);
    EXPECT_EQ(Map(), Rows(16, kBlank));

    // As a caller sizes a wrapped caption: fixed width, "unlimited" height.
    RECT wrap{0, 0, 20, 0x7FFF};
    // 20 pixels hold 5 advances, so the breaks give "aa bb", "cc dd" and "ee": 3 lines x 8 = 24.
    // Right stays 20 because "aa bb" is exactly 20 wide.
    EXPECT_EQ(DrawTextA(canvas.dc(), "aa bb cc dd ee", -1, &wrap, DT_CALCRECT | DT_WORDBREAK), 24);
    EXPECT_EQ(wrap.right, 20);
    EXPECT_EQ(wrap.bottom, 24);
}

TEST_F(DrawTextTest, VerticalCentringReturnsTheTextBottom)
{
    RECT r{0, 0, 20, 16};
    // The 8-pixel line is centred in 16, so its top is row (16 - 8) / 2 = 4. The glyph fills rows
    // 4..9 and the result 12 is 4 + 8, the line's bottom.
    EXPECT_EQ(DrawTextW(canvas.dc(), reinterpret_cast<LPCWSTR>(u"a"), -1, &r, DT_SINGLELINE | DT_VCENTER), 12);
    const Rows map = Map();
    EXPECT_EQ(map[3], kBlank);
    EXPECT_EQ(map[4], "###.................");
    EXPECT_EQ(map[9], "###.................");
    EXPECT_EQ(map[10], kBlank);
}

TEST_F(DrawTextTest, OpaqueModeFillsTheCellsAndAlignmentIsRestored)
{
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    // The DC's alignment is set to something DrawText must not use; the check after the call shows
    // it comes back unchanged.
    SetTextAlign(canvas.dc(), TA_BASELINE | TA_RIGHT);
    RECT r{1, 1, 20, 16};
    DrawTextA(canvas.dc(), "ab", 2, &r, DT_LEFT);
    EXPECT_EQ(GetTextAlign(canvas.dc()), TA_BASELINE | TA_RIGHT);
    const Rows map = Map();
    EXPECT_EQ(map[0], kBlank);
    // The cells start at column 1 and are 4 wide, so the gaps at columns 4 and 8 take the red
    // background. Row 8 is the line's last descent row and is red across both cells.
    EXPECT_EQ(map[1], ".###r###r...........");
    EXPECT_EQ(map[8], ".rrrrrrrr...........");
    EXPECT_EQ(map[9], kBlank);
}

TEST_F(DrawTextTest, ViewportOriginMovesTextAndUnderlineAlike)
{
    // Shifting the device origin by 5 moves the glyph to columns 5..7 and its underline to 5..8
    // together.
    SetViewportOrgEx(canvas.dc(), 5, 0, nullptr);
    RECT r{0, 0, 15, 8};
    DrawTextA(canvas.dc(), "&a", -1, &r, DT_LEFT);
    EXPECT_EQ(Map()[2], ".....###............");
    EXPECT_EQ(Map()[7], ".....####...........");
}

TEST_F(DrawTextTest, ExtendedFormMarginsTabsAndLength)
{
    // The fields are the size, a tab length of 2 characters, a left margin of 3, no right margin
    // and a zeroed length-drawn count. 'a' starts at 3 and the tab stop is 2 x 4 = 8 pixels on, so
    // 'b' starts at 11. All 3 characters are reported as drawn.
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 2, 3, 0, 0};
    RECT r{0, 0, 20, 8};
    char text[] = "a\tb";
    EXPECT_EQ(DrawTextExA(canvas.dc(), text, -1, &r, DT_EXPANDTABS, &params), 8);
    EXPECT_EQ(params.uiLengthDrawn, 3u);
    EXPECT_EQ(Map()[2], "...###.....###......");  // a at 3, the tab stop 8 further on

    // With one character, the left margin 3, the advance 4 and the right margin 2 add up to a
    // right edge of 9.
    RECT calc{0, 0, 1, 1};
    DRAWTEXTPARAMS margins{sizeof(DRAWTEXTPARAMS), 0, 3, 2, 0};
    DrawTextExA(canvas.dc(), text, 1, &calc, DT_CALCRECT, &margins);
    EXPECT_EQ(calc.right, 3 + 4 + 2);

    // DT_TABSTOP: bits 8..15 are the tab length, here 4 characters, which is also the DT_CALCRECT bit.
    canvas.Clear(RGB(255, 255, 255));
    RECT tabbed{0, 0, 20, 8};
    // 4u << 8 sets a tab length of 4 characters, 16 pixels, so 'b' starts at 16. The rectangle
    // stays as given because with DT_TABSTOP that bit is read as tab length, not DT_CALCRECT.
    EXPECT_EQ(DrawTextA(canvas.dc(), "a\tb", -1, &tabbed, DT_EXPANDTABS | DT_TABSTOP | (4u << 8)), 8);
    EXPECT_EQ(tabbed.right, 20);
    EXPECT_EQ(Map()[2], "###.............###.");

    // A size field one byte larger than the structure makes the call return 0.
    DRAWTEXTPARAMS bad{sizeof(DRAWTEXTPARAMS) + 1, 0, 0, 0, 0};
    EXPECT_EQ(DrawTextExA(canvas.dc(), text, -1, &r, 0, &bad), 0);
}

TEST_F(DrawTextTest, BadArgumentsFailWithoutDrawing)
{
    RECT r{0, 0, 20, 16};
    // A null rectangle, null text, an unknown DC handle and empty text each return 0, and the map
    // afterwards shows nothing was drawn.
    EXPECT_EQ(DrawTextA(canvas.dc(), "ab", 2, nullptr, 0), 0);
    EXPECT_EQ(DrawTextA(canvas.dc(), nullptr, 2, &r, 0), 0);
    EXPECT_EQ(DrawTextA(reinterpret_cast<HDC>(std::uintptr_t(0x7777)), "ab", 2, &r, 0), 0);
    EXPECT_EQ(DrawTextA(canvas.dc(), "", -1, &r, 0), 0);
    EXPECT_EQ(Map(), Rows(16, kBlank));
}

// With a real font, the DT_CALCRECT height must be a whole number of lines, at least three, within
// the given width. Drawing the same text must return that same height and leave no ink below it or
// right of column 120.
TEST(DrawTextRealFont, WrappedCaptionFitsItsWidthAndLinesAreWholeCells)
{
    Canvas canvas(200, 120);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(canvas.dc(), font);
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.dc(), &tm);
    RECT r{0, 0, 120, 0x7FFF};
    const char* text = "A caption long enough to wrap over a few lines of a button";
    const int height = DrawTextA(canvas.dc(), text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height % tm.tmHeight, 0);
    EXPECT_GE(height, 3 * tm.tmHeight);
    EXPECT_LE(r.right, 120);
    EXPECT_EQ(r.bottom, height);

    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT draw{0, 0, 120, 120};
    EXPECT_EQ(DrawTextA(canvas.dc(), text, -1, &draw, DT_WORDBREAK), height);
    int inkedBelow = 0, inkedRight = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.At(x, y) != RGB(255, 255, 255)) {
                // Each inked pixel adds 1 to a counter when it lies past the measured limit, since
                // a bool adds as 0 or 1.
                inkedBelow += y >= height;
                inkedRight += x >= 120;
            }
    EXPECT_EQ(inkedBelow, 0);
    EXPECT_EQ(inkedRight, 0);
    // As in the fixture, the stock font is reselected before the created font is deleted.
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
