/*
 * Checks the 3-D edge and frame-control drawing calls by rendering each one onto a small Canvas
 * and reading back its pixels. Canvas::Map with Legend turns every pixel into one letter, so the
 * expected results read as rows of text. The canvases start pure red, which maps to '.', so a '.'
 * in an expectation means the call left that pixel alone. Each case builds its own canvas, so no
 * drawing state carries from one case to the next.
 */
#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

namespace {

// The classic scheme's 3-D colours as letters.
const std::map<COLORREF, char> Legend{
    {RGB(255, 255, 255), 'W'}, {RGB(223, 223, 223), 'L'}, {RGB(192, 192, 192), 'F'},
    {RGB(128, 128, 128), 'S'}, {RGB(0, 0, 0), 'K'},       {RGB(255, 0, 0), '.'},
};

}  // namespace

// Each table lists five rows, top first. In the raised case the outer ring is light ('L') on the
// top and left and black ('K') on the bottom and right, and the inner ring is white over grey.
// BF_MIDDLE paints the centre 'F'; cases without it expect '.' there, which shows the middle is
// left unpainted.
TEST(GdiEdge, EdgeKindsAgainstPixelTables)
{
    struct Case {
        const char* name;
        UINT edge;
        UINT flags;
        Rows expected;
    };
    const Case cases[] = {
        {"raised", EDGE_RAISED, BF_RECT | BF_MIDDLE, {"LLLLK", "LWWSK", "LWFSK", "LSSSK", "KKKKK"}},
        {"sunken", EDGE_SUNKEN, BF_RECT | BF_MIDDLE, {"SSSSW", "SKKLW", "SKFLW", "SLLLW", "WWWWW"}},
        {"etched", EDGE_ETCHED, BF_RECT, {"SSSSW", "SWWSW", "SW.SW", "SSSSW", "WWWWW"}},
        {"bump", EDGE_BUMP, BF_RECT, {"LLLLK", "LKKLK", "LK.LK", "LLLLK", "KKKKK"}},
        {"soft raised", EDGE_RAISED, BF_RECT | BF_SOFT, {"WWWWK", "WLLSK", "WL.SK", "WSSSK", "KKKKK"}},
        {"top left only", EDGE_RAISED, BF_TOPLEFT, {"LLLLL", "LWWWW", "LW...", "LW...", "LW..."}},
        {"bottom right only", EDGE_SUNKEN, BF_BOTTOMRIGHT, {"...LW", "...LW", "...LW", "LLLLW", "WWWWW"}},
        {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, {"SSSSS", "SFFFS", "SF.FS", "SFFFS", "SSSSS"}},
        {"mono", EDGE_RAISED, BF_RECT | BF_MONO | BF_MIDDLE, {"KKKKK", "KWWWK", "KWWWK", "KWWWK", "KKKKK"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(5, 5, RGB(255, 0, 0));
        RECT r{0, 0, 5, 5};
        // ASSERT ends the test at the first call that fails, before Map reads the pixels.
        ASSERT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, c.flags));
        // All cases share one loop, so c.name labels the table that differs.
        EXPECT_EQ(canvas.Map(Legend), c.expected) << c.name;
    }
}

TEST(GdiEdge, AdjustShrinksTheRectangleByTheBorders)
{
    Canvas canvas(10, 10);
    RECT r{1, 1, 9, 9};
    // EDGE_RAISED is two one-pixel borders, so BF_ADJUST moves each side in by two: {1,1,9,9}
    // becomes {3,3,7,7}.
    DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 7);
    EXPECT_EQ(r.bottom, 7);
    RECT single{0, 0, 10, 10};
    // BDR_SUNKENOUTER is one border and only the left and bottom flags are set, so left goes 0 to
    // 1, bottom goes 10 to 9, and top stays at 0.
    DrawEdge(canvas.dc(), &single, BDR_SUNKENOUTER, BF_LEFT | BF_BOTTOM | BF_ADJUST);
    EXPECT_EQ(single.left, 1);
    EXPECT_EQ(single.bottom, 9);
    EXPECT_EQ(single.top, 0);
    RECT untouched{0, 0, 4, 4};
    // Without BF_ADJUST the rectangle is returned as given.
    DrawEdge(canvas.dc(), &untouched, EDGE_RAISED, BF_RECT);
    EXPECT_EQ(untouched.right, 4);
}

TEST(GdiFrameControl, CheckBoxStates)
{
    Canvas canvas(13, 13, RGB(255, 0, 0));
    RECT r{0, 0, 13, 13};
    // The box has a two-pixel sunken frame, so its 9 x 9 interior runs from (2,2) to (10,10), and
    // the mark is offset by one more pixel to start at (3,3).
    ASSERT_TRUE(DrawFrameControl(canvas.dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    const Rows map = canvas.Map(Legend);
    EXPECT_EQ(map[0], "SSSSSSSSSSSSW");
    EXPECT_EQ(map[1], "SKKKKKKKKKKLW");
    EXPECT_EQ(map[12], "WWWWWWWWWWWWW");
    // The 7 x 7 mark sits in the middle of the 9 x 9 interior.
    const Rows mark{"......K", ".....KK", "K...KKK", "KK.KKK.", "KKKKK..", ".KKK...", "..K...."};
    for (int y = 0; y < 7; ++y) {
        std::string expected = mark[std::size_t(y)];
        // The checked interior is white, so the mark's '.' cells must read 'W'.
        for (char& ch : expected) ch = ch == '.' ? 'W' : ch;
        EXPECT_EQ(map[std::size_t(3 + y)].substr(3, 7), expected) << y;
    }
    // Row 2 is the interior's top row, above the mark, so it is all white.
    EXPECT_EQ(map[2].substr(2, 9), "WWWWWWWWW");

    // Unchecked and inactive: a grey interior without a mark.
    canvas.Clear(RGB(255, 0, 0));
    DrawFrameControl(canvas.dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    // Row 6 is the middle row, where a checked box would have black mark pixels.
    EXPECT_EQ(canvas.Map(Legend)[6].substr(2, 9), "FFFFFFFFF");
}

TEST(GdiFrameControl, RadioButtonIsRoundAndLitFromTheTopLeft)
{
    // With 12 columns, column x pairs with 11 - x. The mirror loop compares only which pixels stay
    // '.', because the shading differs between the top-left and bottom-right halves.
    Canvas canvas(12, 12, RGB(255, 0, 0));
    RECT r{0, 0, 12, 12};
    DrawFrameControl(canvas.dc(), &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    const Rows map = canvas.Map(Legend);
    EXPECT_EQ(map[0][0], '.');    // corners stay untouched
    EXPECT_EQ(map[11][11], '.');
    EXPECT_EQ(map[0][5], 'S');    // outer ring, top
    EXPECT_EQ(map[11][6], 'W');   // outer ring, bottom
    EXPECT_EQ(map[1][5], 'K');    // inner ring, top
    EXPECT_EQ(map[10][6], 'L');   // inner ring, bottom
    EXPECT_EQ(map[5][5], 'K');    // the dot
    EXPECT_EQ(map[3][5], 'W');    // interior
    // Mirror symmetry about the vertical axis for rows.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(map[std::size_t(y)][std::size_t(x)] == '.', map[std::size_t(y)][std::size_t(11 - x)] == '.');
}

TEST(GdiFrameControl, ScrollArrowsPointTheirWay)
{
    struct Case {
        UINT state;
        int dx, dy;  // direction of the tip from the base
    };
    // dx and dy give the unit direction from the arrow's base to its tip.
    for (const Case c : {Case{DFCS_SCROLLUP, 0, -1}, Case{DFCS_SCROLLDOWN, 0, 1}, Case{DFCS_SCROLLLEFT, -1, 0},
                         Case{DFCS_SCROLLRIGHT, 1, 0}}) {
        Canvas canvas(16, 16, RGB(255, 0, 0));
        RECT r{0, 0, 16, 16};
        DrawFrameControl(canvas.dc(), &r, DFC_SCROLL, c.state);
        // The arrow is 16 black pixels: rows of 7, 5, 3 and 1 from base to tip.
        int count = 0;
        long sx = 0, sy = 0;
        int minAlong = 100, tipAlong = -100;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (canvas.At(x, y) == RGB(0, 0, 0) && x > 1 && y > 1 && x < 14 && y < 14) {
                    ++count;
                    sx += x;
                    sy += y;
                    // along projects a pixel onto the arrow's direction. For up, (0,-1), along is
                    // -y, so the tip has the highest along and the 7-pixel base row has the
                    // lowest.
                    const int along = x * c.dx + y * c.dy;
                    minAlong = std::min(minAlong, along);
                    tipAlong = std::max(tipAlong, along);
                }
        EXPECT_EQ(count, 16) << c.state;
        // Four rows of the arrow span three steps along the direction.
        EXPECT_EQ(tipAlong - minAlong, 3) << c.state;
        // The tip row has a single pixel.
        int tipPixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 2; x < 14; ++x)
                if (y > 1 && y < 14 && canvas.At(x, y) == RGB(0, 0, 0) && x * c.dx + y * c.dy == tipAlong) ++tipPixels;
        EXPECT_EQ(tipPixels, 1) << c.state;
        // Pixel (0,0) is the light outer border of a raised frame.
        EXPECT_EQ(canvas.At(0, 0), RGB(223, 223, 223));  // raised face
    }
}

TEST(GdiFrameControl, PushButtonsAndCaptionsDrawFaces)
{
    Canvas canvas(16, 14, RGB(255, 0, 0));
    RECT r{0, 0, 16, 14};
    // A pushed button has a black outer ring and a grey inner ring around a grey face.
    // DFCS_ADJUSTRECT then shrinks r by those two rings.
    DrawFrameControl(canvas.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(1, 1), RGB(128, 128, 128));
    EXPECT_EQ(canvas.At(8, 7), RGB(192, 192, 192));
    EXPECT_EQ(r.left, 2);
    for (UINT kind : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONHELP}) {
        canvas.Clear(RGB(255, 0, 0));
        RECT c{0, 0, 16, 14};
        DrawFrameControl(canvas.dc(), &c, DFC_CAPTION, kind);
        int glyph = 0;
        for (int y = 2; y < 12; ++y)
            for (int x = 2; x < 14; ++x) glyph += canvas.At(x, y) == RGB(0, 0, 0);
        EXPECT_GT(glyph, 3) << kind;
        // The bottom-right corner is the black outer border of the raised caption button.
        EXPECT_EQ(canvas.At(15, 13), RGB(0, 0, 0));
    }
}

TEST(GdiFrameControl, MenuGlyphsAreBlackOnWhite)
{
    Canvas canvas(9, 9, RGB(255, 0, 0));
    RECT r{0, 0, 9, 9};
    DrawFrameControl(canvas.dc(), &r, DFC_MENU, DFCS_MENUCHECK);
    const Rows map = canvas.Map(Legend);
    // The menu check is black on white. Rows 1 and 7 each hold one black pixel, at columns 7 and
    // 3, the two ends of the mark.
    EXPECT_EQ(map[1], "WWWWWWWKW");
    EXPECT_EQ(map[7], "WWWKWWWWW");
}

TEST(GdiEdge, DiagonalEdgesRunToTheNamedCorner)
{
    struct Case {
        UINT flags;
        Rows outerLine;  // 'x' where the outer line must be, '.' untouched
    };
    const Case cases[] = {
        {BF_DIAGONAL_ENDTOPRIGHT, {"...x", "..x.", ".x..", "x..."}},
        {BF_DIAGONAL_ENDBOTTOMRIGHT, {"x...", ".x..", "..x.", "...x"}},
        {BF_DIAGONAL_ENDTOPLEFT, {"x...", ".x..", "..x.", "...x"}},
        {BF_DIAGONAL_ENDBOTTOMLEFT, {"...x", "..x.", ".x..", "x..."}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4, RGB(255, 0, 0));
        RECT r{0, 0, 4, 4};
        // Only one border is drawn, so the marked pixels are just the single diagonal line.
        DrawEdge(canvas.dc(), &r, BDR_RAISEDOUTER, c.flags);
        const Rows map = canvas.Map(Legend);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(map[std::size_t(y)][std::size_t(x)] != '.', c.outerLine[std::size_t(y)][std::size_t(x)] == 'x')
                    << c.flags << " at " << x << "," << y;
    }
}
